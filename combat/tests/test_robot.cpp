// The anti-macro prompt: which skill uses count and when the warning starts, the warning's box and
// its ten seconds, the question and its answers, the reports to the server, the reset on a new zone,
// and the click pattern recorder.
#include <gtest/gtest.h>

#include <cstdio>

#include "combat/robot/UIMacroChecker.h"
#include "combat/tests/SkillFixture.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/ui/controls/InputField.h"

namespace game::testing {
namespace {

using vnet::Packets;

// Builds the question's panel, text and input field by hand and hands them to the robot that
// SkillTest provides. The helpers play the player: they press the warning's OK, read the sum off
// the text and type an answer.
class RobotTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        // The zone must be one of the watched ones, or the tests that count uses would stay at
        // zero.
        me->ZoneID = 1;
        robot->MaxUseSkillCount = 200;
        engine::GameObject* panel = engine::GameObject::Create("Question");
        engine::ui::MakeCanvas(*panel, 0);
        robot->_inlineObject = engine::Handle<engine::GameObject>(panel);
        robot->_txtQuestion = engine::Handle<engine::ui::Text>(
            engine::ui::AddText(*engine::GameObject::Create("txtQuestion", panel), 20.0f, {}));
        robot->_inputField = engine::Handle<engine::ui::InputField>(
            engine::GameObject::Create("inputField", panel)->AddComponent<engine::ui::InputField>());
        // The panel is hidden once its children are made, so each test starts with no question on
        // screen.
        panel->SetActive(false);
        Step();
        sent.clear();
    }

    // Gives the text of each ROBOT packet in the order sent, so a test can compare the whole
    // sequence and notice an extra report.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const auto& p : Sent(Packets::ROBOT)) {
            vnet::PacketReader r = p.Reader();
            out.push_back(r.ReadString());
        }
        return out;
    }
    std::vector<UIMessageBox*> WarningBoxes() const {
        std::vector<UIMessageBox*> out;
        // A box can still be found while it closes, so closing ones are skipped. Matching the text
        // keeps other message boxes out of the count.
        for (UIMessageBox* box : engine::FindObjectsOfType<UIMessageBox>()) {
            if (!box->isClosing() && box->_txtMessage &&
                box->_txtMessage->text() == UIRobotController::kWarningText) {
                out.push_back(box);
            }
        }
        return out;
    }
    // The sum of the question as a player reads it.
    int Sum() const {
        int a = -1;
        int b = -1;
        // sscanf returns how many numbers it converted; both are needed for the sum to mean
        // anything.
        EXPECT_EQ(std::sscanf(robot->_txtQuestion->text().c_str(), "%d + %d = ?", &a, &b), 2)
            << robot->_txtQuestion->text();
        return a + b;
    }
    void Answer(const std::string& typed) {
        robot->_inputField->SetTextWithoutNotify(typed);
        robot->OnOKClicked();
    }
    // Goes the whole way from warning to question. A failed ASSERT leaves only this helper, and
    // the calling test carries on.
    void Ask() {
        robot->ShowRobot();
        ASSERT_EQ(WarningBoxes().size(), 1u);
        WarningBoxes()[0]->OnOkClicked();
        ASSERT_TRUE(robot->QuestionShown());
    }
};

TEST_F(RobotTest, OnlyHandUsedSkillsOnEnemiesInTheWatchedZonesCount) {
    SkillData enemy;
    enemy.TargetType = TargetType::Enemy;
    SkillData self;
    self.TargetType = TargetType::Self;
    SkillData friendly;
    friendly.TargetType = TargetType::Friend;
    struct Case {
        const char* what;
        const SkillData* skill;
        int32_t zone;
        bool companion;
        int counted;
    };
    const Case cases[] = {
        {"on an enemy in zone 1", &enemy, 1, false, 1}, {"in zone 2", &enemy, 2, false, 1},
        {"in zone 11", &enemy, 11, false, 1},           {"in zone 21", &enemy, 21, false, 1},
        {"in zone 30", &enemy, 30, false, 0},           {"on oneself", &self, 1, false, 0},
        {"on a friend", &friendly, 1, false, 0},        {"by the companion", &enemy, 1, true, 0},
    };
    for (const Case& c : cases) {
        // The count is cleared before each row, so it reads 0 or 1 for that row alone.
        robot->ResetRobot();
        me->ZoneID = c.zone;
        // The lambda keeps its own copy of the flag, because the link stays installed after the
        // row that set it.
        GameController::Links.companionRunning = [companion = c.companion] { return companion; };
        robot->OnUsingSkill(*c.skill, 30);
        EXPECT_EQ(robot->UseSkillCount(), c.counted) << c.what;
    }
}

TEST_F(RobotTest, TheUseAfterTheLimitStartsTheWarningAndASecondWarningWaits) {
    // No target type is set, so this and the later tests rely on the default being one that
    // counts.
    SkillData enemy;
    for (int i = 0; i < 200; ++i) {
        robot->OnUsingSkill(enemy, 30);
    }
    EXPECT_FALSE(robot->WarningPending());
    // With the limit at 200, the first 200 uses pass and the 201st starts the warning: the count
    // has to exceed the limit, not just reach it.
    robot->OnUsingSkill(enemy, 30);
    EXPECT_TRUE(robot->WarningPending());
    EXPECT_EQ(WarningBoxes().size(), 1u);
    robot->ShowRobot();
    robot->OnUsingSkill(enemy, 30);
    EXPECT_EQ(WarningBoxes().size(), 1u) << "one warning at a time";
    EXPECT_FALSE(UIRobotController::RobotActive) << "the question is not up yet";
    // The server hears nothing during the warning; the first report belongs to the question.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(RobotTest, TheWarningsOKAsksAtOnceAndTheQuestionNeverShowsItsAnswer) {
    Ask();
    EXPECT_FALSE(robot->WarningPending());
    EXPECT_TRUE(UIRobotController::RobotActive);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Show"}));
    const std::string question = robot->_txtQuestion->text();
    EXPECT_EQ(question.find('('), std::string::npos) << question;
    // The search starts at the equals sign, because the sum's digits may rightly stand among the
    // operands, as in 10 + 0.
    EXPECT_EQ(question.find(std::to_string(Sum()), question.find('=')), std::string::npos) << question;
    // While it is up, no skill is used.
    MonsterIn(30, {0, 0, 3});
    // Drops the packets sent so far, so that what Magic() finds can come only from the use below.
    sent.clear();
    skills->UseSkill(Skill(kStrike), {}, false);
    EXPECT_TRUE(Magic().empty());
}

// Nobody presses OK here. At 9.5 seconds the question is still hidden, at 10.5 it is up, and by 11
// the warning no longer counts as open. One "Show" in all means that the question was raised once.
TEST_F(RobotTest, WhenTheTenSecondsEndFirstTheBoxShrinksAwayAndTheQuestionComes) {
    robot->ShowRobot();
    Advance(9.5f);
    EXPECT_FALSE(robot->QuestionShown());
    Advance(1.0f);
    EXPECT_TRUE(robot->QuestionShown());
    Advance(0.5f);
    EXPECT_TRUE(WarningBoxes().empty());
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Show"}));
}

TEST_F(RobotTest, TheRightSumClosesTheQuestionAndClearsTheCount) {
    SkillData enemy;
    // One use beforehand makes the count 1, so the zero at the end proves a reset.
    robot->OnUsingSkill(enemy, 30);
    Ask();
    // The spaces around the number must not make the answer wrong.
    Answer(" " + std::to_string(Sum()) + " ");
    EXPECT_FALSE(robot->QuestionShown());
    EXPECT_FALSE(UIRobotController::RobotActive);
    EXPECT_EQ(robot->UseSkillCount(), 0);
    // A right answer sends no report of its own, so "Show" stays the only one.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Show"}));
}

TEST_F(RobotTest, AWrongAnswerIsReportedAndAnotherWarningFollowsWhileTheQuestionStays) {
    // Entries that are not wholly a number are reported as 0. "12x" is therefore not read as 12,
    // and the empty field is treated like text.
    for (const char* typed : {"abc", "12x", ""}) {
        SCOPED_TRACE(typed);
        Ask();
        // Read before answering, because the report must carry the sum that was on screen at that
        // moment.
        const int sum = Sum();
        if (sum == 0) {
            continue;  // a non-number counts as 0, which is right for this sum
        }
        sent.clear();
        Answer(typed);
        EXPECT_EQ(Reports(), (std::vector<std::string>{"Failed - User:0 - Current:" + std::to_string(sum)}));
        EXPECT_TRUE(robot->QuestionShown());
        EXPECT_TRUE(robot->WarningPending());
        EXPECT_EQ(robot->_inputField->text(), "");
        // The OK of the new warning asks again, so the sum is read afresh for the answer that
        // follows. Closing the question here lets the next entry start from the beginning.
        WarningBoxes()[0]->OnOkClicked();
        Answer(std::to_string(Sum()));
        ASSERT_FALSE(robot->QuestionShown());
    }
}

TEST_F(RobotTest, ANewZoneClosesTheQuestionAndClearsTheCount) {
    SkillData enemy;
    robot->OnUsingSkill(enemy, 30);
    Ask();
    // Only the event is raised and the player's ZoneID stays the same, so the reset must hang on
    // the event itself.
    ZoneSettings::OnZoneSettingsChanged.Invoke();
    EXPECT_FALSE(robot->QuestionShown());
    EXPECT_FALSE(UIRobotController::RobotActive);
    EXPECT_EQ(robot->UseSkillCount(), 0);
}

TEST_F(RobotTest, TheClickPatternCountsIntervalsAndPlacesAndPlacesStartAgainEveryHundredClicks) {
    UIMacroChecker& checker = *engine::GameObject::Create("Surface")->AddComponent<UIMacroChecker>();
    checker.Record({10.7f, 20.2f}, 5.0f);
    EXPECT_TRUE(checker._intervalCounts.empty()) << "the first click has no interval";
    checker.Record({10.2f, 20.9f}, 5.5f);
    checker.Record({300.0f, 40.0f}, 6.04f);
    // Three clicks give two intervals, 0.5 and 0.54 seconds, and both fall under the key with one
    // decimal.
    EXPECT_EQ(checker._intervalCounts, (std::map<std::string, int>{{"0.5", 2}}));
    // Places drop their fraction: 10.7, 20.2 and 10.2, 20.9 share the key 10_20, where rounding
    // would give 11_20 and 10_21.
    EXPECT_EQ(checker._positionCounts, (std::map<std::string, int>{{"10_20", 2}, {"300_40", 1}}));
    // Indices 3 to 99 add 97 clicks to the first three. The hundredth itself clears the places and
    // the click count, so nothing of it remains in either.
    for (int i = 3; i < 100; ++i) {
        checker.Record({1.0f, 1.0f}, 7.0f + static_cast<float>(i));
    }
    EXPECT_TRUE(checker._positionCounts.empty());
    EXPECT_EQ(checker._clickCount, 0);
    EXPECT_FALSE(checker._intervalCounts.empty()) << "intervals are kept";
}

}  // namespace
}  // namespace game::testing
