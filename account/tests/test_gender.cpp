// Gender change: the bodies a class may take in the player's nation, the preview and the request.
#include <gtest/gtest.h>

#include "account/tests/test_seal_fixture.h"
#include "engine/Log.h"

namespace game::testing {
namespace {

constexpr uint16_t kGender = vnet::Packets::GENDER;
constexpr int32_t kChange = static_cast<int32_t>(vnet::GENDER_OPCODES::CHANGE);

class GenderTest : public SealTest {
protected:
    void OpenAs(uint8_t nation, uint8_t cls) {
        me->bNation = nation;
        me->bClass = cls;
        gender->gameObject().SetActive(false);
        engine.Step(0.f);
        gender->gameObject().SetActive(true);
        engine.Step(0.f);
    }
    std::string Shown() const { return gender->_txtClassName->text(); }
    engine::GameObject* Model() const {
        GenderChangeSceneController* scene = gender->sceneController.get();
        return scene != nullptr ? scene->_spawnedCharacter.get() : nullptr;
    }
    uint8_t SentRace(std::size_t n) {
        EXPECT_TRUE(WaitSent(kGender, kChange, n));
        auto sent = Sent(kGender, kChange);
        if (sent.size() < n) {
            return 0;
        }
        vnet::PacketReader r = sent[n - 1];
        r.ReadInt();
        return r.ReadByte();
    }
};

enum class Step { None, Next, Prev };

TEST_F(GenderTest, ButtonsWalkTheClassesBodiesAndStopAtTheEnds) {
    struct Case {
        uint8_t nation;
        uint8_t cls;
        std::vector<std::pair<Step, std::string>> steps;
    };
    const Case cases[] = {
        {1,
         3,
         {{Step::None, "Wrinkle Gaddrin"},
          {Step::Next, "Pury Gaddrin"},
          {Step::Next, "Pury Gaddrin"},
          {Step::Prev, "Wrinkle Gaddrin"},
          {Step::Prev, "Wrinkle Gaddrin"}}},
        {2,
         1,
         {{Step::None, "Barbarian"},
          {Step::Next, "Serathi Male"},
          {Step::Next, "Serathi Female"},
          {Step::Next, "Serathi Female"}}},
        {1, 1, {{Step::None, "Arch Gaddrin"}, {Step::Next, "Arch Gaddrin"}, {Step::Prev, "Arch Gaddrin"}}},
        // Master classes take their base class's bodies.
        {1, 10, {{Step::None, "Wrinkle Gaddrin"}, {Step::Next, "Pury Gaddrin"}}},
        {2, 6, {{Step::None, "Barbarian"}, {Step::Next, "Serathi Male"}, {Step::Next, "Serathi Female"}}},
        {2, 8, {{Step::None, "Serathi Male"}, {Step::Next, "Serathi Female"}}},
        {1, 12, {{Step::None, "Gaddrin"}, {Step::Next, "Pury Gaddrin"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "nation " << int(c.nation) << " class " << int(c.cls));
        OpenAs(c.nation, c.cls);
        for (const auto& [step, name] : c.steps) {
            if (step == Step::Next) {
                gender->_btnNext->Click();
            } else if (step == Step::Prev) {
                gender->_btnPrev->Click();
            }
            EXPECT_EQ(Shown(), name);
            engine::GameObject* model = Model();
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->parent(), gender->sceneController->_spawnTransform.get());
        }
    }
}

TEST_F(GenderTest, EachOpeningStartsAtTheFirstBodyWithAFreshScene) {
    OpenAs(2, 1);
    gender->_btnNext->Click();
    gender->_btnNext->Click();
    EXPECT_EQ(Shown(), "Serathi Female");
    engine::Handle<GenderChangeSceneController> first = gender->sceneController;
    gender->_btnClose->Click();
    engine.Step(0.f);
    EXPECT_FALSE(gender->gameObject().activeSelf());
    EXPECT_EQ(first.get(), nullptr) << "the scene goes with the window";
    gender->gameObject().SetActive(true);
    engine.Step(0.f);
    EXPECT_EQ(gender->raceIndex, 0);
    EXPECT_EQ(Shown(), "Barbarian");
    EXPECT_NE(gender->sceneController.get(), nullptr);
}

TEST_F(GenderTest, OkSendsTheShownBodyAndHides) {
    StartServer("gender_change.json");
    struct Case {
        uint8_t nation;
        uint8_t cls;
        int nexts;
        uint8_t race;
    };
    const Case cases[] = {{1, 1, 1, 1}, {2, 1, 2, 3}, {1, 3, 0, 3}, {2, 4, 5, 3}, {1, 10, 1, 4}};
    std::size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "nation " << int(c.nation) << " class " << int(c.cls));
        OpenAs(c.nation, c.cls);
        for (int i = 0; i < c.nexts; ++i) {
            gender->_btnNext->Click();
        }
        gender->_btnOK->Click();
        EXPECT_FALSE(gender->gameObject().activeSelf());
        EXPECT_EQ(SentRace(++n), c.race);
    }
}

TEST_F(GenderTest, AClassWithoutBodiesShowsNothingAndSendsNothing) {
    StartServer("gender_change.json");
    for (uint8_t cls : {0, 5, 7, 13, 255}) {
        SCOPED_TRACE(int(cls));
        OpenAs(1, cls);
        EXPECT_TRUE(gender->raceChoices.empty());
        EXPECT_EQ(Shown(), "");
        gender->_btnNext->Click();
        gender->_btnPrev->Click();
        engine::ScopedLogCapture log;
        gender->_btnOK->Click();
        EXPECT_TRUE(log.Contains("nothing sent"));
        EXPECT_TRUE(gender->gameObject().activeSelf());
    }
    // A later valid change is the first request the server sees.
    OpenAs(2, 2);
    gender->_btnOK->Click();
    EXPECT_EQ(SentRace(1), 2);
    EXPECT_EQ(SentCount(kGender), 1u);
}

TEST_F(GenderTest, MissingModelEntryLeavesTheNameWithoutAModel) {
    OpenAs(1, 3);
    ASSERT_NE(Model(), nullptr);
    gender->sceneController->_characterCreateModelDatas.clear();
    engine::ScopedLogCapture log;
    gender->_btnNext->Click();
    engine.Step(0.f);
    EXPECT_EQ(Shown(), "Pury Gaddrin");
    EXPECT_EQ(Model(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no model"));
}

TEST_F(GenderTest, ChangedThroughTheWindowAgainstTheLocalServer) {
    StartServer("gender_change.json");
    me->bNation = 2;
    me->bClass = 1;
    gender->gameObject().SetActive(true);
    engine.Step(0.02f);
    Tap(gender->_btnNext);
    Tap(gender->_btnNext);
    EXPECT_EQ(Shown(), "Serathi Female");
    Tap(gender->_btnOK);
    EXPECT_EQ(SentRace(1), 3);
    EXPECT_FALSE(gender->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::testing
