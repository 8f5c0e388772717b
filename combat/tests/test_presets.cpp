// Stat and skill presets: their file form (Base64 byte arrays, the bar's 100 ids), the panels'
// lines saving and activating through the server, and damaged or hostile files refused whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "account/character/UICharacterSelectController.h"
#include "boot/patcher/VPatcherController.h"
#include "combat/bars/SkillBarLayout.h"
#include "combat/bars/UISkillController.h"
#include "combat/presets/PresetRecords.h"
#include "combat/presets/PresetsLayout.h"
#include "combat/presets/UISkillStatSaveController.h"
#include "combat/tests/SkillFixture.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/testing/TempDataFolder.h"
#include "engine/ui/LayoutKit.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

TEST(PresetRecordsTest, ByteArraysTravelAsPaddedBase64AndAnythingElseIsRefused) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* text;
    };
    // The lengths cover each remainder by three: five bytes end in one pad, four in two and three
    // in none. The byte 255 checks the end of the alphabet, since its top six bits are 63, written
    // as a slash.
    for (const Case& c : {Case{{0, 0, 0, 0, 0}, "AAAAAAA="}, Case{{0, 0, 0, 0}, "AAAAAA=="},
                          Case{{90, 60, 60, 50, 50}, "Wjw8MjI="}, Case{{255, 1, 2}, "/wEC"}}) {
        EXPECT_EQ(presets::Base64Encode(c.bytes.data(), c.bytes.size()), c.text);
        EXPECT_EQ(presets::Base64Decode(c.text), c.bytes) << c.text;
    }
    // In order: a length that is no multiple of four, one character that carries too few bits for
    // a byte, data after a pad, a group after a padded one, characters outside the alphabet, and a
    // space among the pads. None may be skipped over or repaired.
    for (const char* bad : {"AAA", "A===", "AB=C", "AA==AAAA", "****", "AAAAAA= ="}) {
        EXPECT_FALSE(presets::Base64Decode(bad)) << bad;
    }
}

TEST(PresetRecordsTest, DamagedOrHostileFilesAreRefusedWhole) {
    const std::string zeros100 = nlohmann::json(std::vector<int>(100, 0)).dump();
    const std::string good = "{\"SkillPoints\":\"AQIDBA==\",\"SkillBars\":" + zeros100 + "}";
    std::string bars99 = nlohmann::json(std::vector<int>(99, 0)).dump();
    std::string withText = zeros100;
    // The dump is compact, so character 0 is the bracket and character 1 the first zero. Replacing
    // just that one keeps 100 elements, which leaves the element's type as the sole fault.
    withText.replace(1, 1, "\"x\"");
    std::string huge = zeros100;
    // This is 2^64 - 1, still a valid JSON number, so parsing succeeds and the refusal has to come
    // from the check of the id's range.
    huge.replace(1, 1, "18446744073709551615");
    // Each text breaks one thing, from syntax through shape to values. The fifth puts a sound
    // element before one with three point bytes: the good one must not be returned alone. The last
    // is a single byte over the size limit.
    const std::string cases[] = {
        "",
        "not json",
        "{\"SkillPoints\":\"AQIDBA==\"}",
        "[1]",
        "[" + good + ",{\"SkillPoints\":\"AQID\",\"SkillBars\":" + zeros100 + "}]",
        "[{\"SkillPoints\":\"AQIDBA==\",\"SkillBars\":" + bars99 + "}]",
        "[{\"SkillPoints\":\"AQIDBA==\",\"SkillBars\":" + withText + "}]",
        "[{\"SkillPoints\":\"AQIDBA==\",\"SkillBars\":" + huge + "}]",
        "[{\"SkillPoints\":5,\"SkillBars\":" + zeros100 + "}]",
        std::string(presets::kMaxFileBytes + 1, ' '),
    };
    // The error string is new for each text, so a message left by an earlier case cannot satisfy
    // the second check.
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_FALSE(presets::ReadSkills(text, error)) << text.substr(0, 60);
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    const auto read = presets::ReadSkills("[" + good + "]", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ((*read)[0].SkillPoints, (std::array<uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_FALSE(presets::ReadStats("[{\"StatPoints\":\"AAAAAA==\"}]", error)) << "four bytes are no stats";
}

// Puts the skill bar and the preset panels on one canvas over the SkillTest world, under a
// selected character id that names the preset files. Tests press the lines' buttons through the
// helpers and look at the labels, the files and the packets in sent.
class PresetsTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        UICharacterSelectController::SELECTED_USER_ID = 77;
        me->bClass = 1;
        canvas = engine::GameObject::Create("GameInterface");
        {
            // The inner block ends the scope before instance() is asked for below, so both
            // controllers are awake by then.
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*canvas, 10);
            BuildSkillBar(*canvas);
            BuildSkillStatSave(*canvas);
        }
        presetsUi = UISkillStatSaveController::instance();
        bar = UISkillController::instance();
        // One frame lets the new panels start. Clearing afterwards drops what the setup itself
        // sent, so packet counts in the tests begin at zero.
        Step();
        sent.clear();
    }
    void TearDown() override {
        // The id is static and would otherwise carry over into the next test.
        UICharacterSelectController::SELECTED_USER_ID = -1;
        SkillTest::TearDown();
    }
    fs::path File(const char* pattern) const { return UISkillStatSaveController::PresetPath(pattern); }
    // A missing file reads as an empty string. Binary mode keeps the bytes as they are, so whole
    // files can be compared.
    std::string Read(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The stream is a temporary that is flushed and closed at the end of its statement, so the
    // panel can read the file as soon as this returns.
    void WriteFile(const fs::path& path, const std::string& text) const {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    std::size_t Boxes() const { return engine::FindObjectsOfType<UIMessageBox>().size(); }
    UIStatSaveLine& Stat(int i) { return *presetsUi->_stats[static_cast<std::size_t>(i)]; }
    UISkillSaveLine& SkillLine(int i) { return *presetsUi->_skillPoints[static_cast<std::size_t>(i)]; }
    engine::ui::Button* StatActivate(int i) { return Stat(i)._btnActivate.get(); }
    engine::ui::Button* SkillActivate(int i) { return SkillLine(i)._btnActivate.get(); }

    // As a member it exists before SetUp builds the panels and is destroyed only after TearDown.
    engine::testing::TempDataFolder data{"vc-presets"};
    engine::GameObject* canvas = nullptr;
    UISkillStatSaveController* presetsUi = nullptr;
    UISkillController* bar = nullptr;
};

TEST_F(PresetsTest, TheFirstOpeningWritesEmptyPresetsPerCharacterAndShowsThemEmpty) {
    presetsUi->ToggleStatPanel();
    EXPECT_EQ(File(UISkillStatSaveController::kStatFile).filename(), "77_statPoints.txt");
    // The whole text is compared, so a change in key names, spacing or the number of records shows
    // up here. Five zero bytes are what a line shows as empty.
    EXPECT_EQ(Read(File(UISkillStatSaveController::kStatFile)),
              "[{\"StatPoints\":\"AAAAAAA=\"},{\"StatPoints\":\"AAAAAAA=\"},{\"StatPoints\":\"AAAAAAA=\"},"
              "{\"StatPoints\":\"AAAAAAA=\"}]");
    for (int i = 0; i < kPresetLines; ++i) {
        EXPECT_EQ(Stat(i)._txtStatPoins->text(), "- Empty -");
    }
    presetsUi->ToggleStatPanel();
    EXPECT_FALSE(presetsUi->_statSavePanel->activeSelf());
    // Saving must leave no side file with the .tmp ending beside the preset.
    EXPECT_FALSE(fs::exists(File(UISkillStatSaveController::kStatFile).string() + ".tmp"));
}

TEST_F(PresetsTest, AStatLineSavesTheCurrentStatsAndItsActivationIsSent) {
    presetsUi->ToggleStatPanel();
    Step();
    const uint8_t stats[] = {90, 60, 60, 50, 50};
    for (std::size_t i = 0; i < 5; ++i) {
        me->Stats[i] = stats[i];
    }
    Stat(1)._btnSave->onClick.Invoke();
    EXPECT_EQ(Stat(1)._txtStatPoins->text(), "STR:90 - HP:60 - DEX:60 - MP:50 - INT:50");
    Stat(1)._btnActivate->onClick.Invoke();
    const auto set = Sent(vnet::Packets::STAT_ALL_SET);
    ASSERT_EQ(set.size(), 1u);
    // After the two leading bytes come the five stats in array order, one byte each, the same
    // order as in the label.
    EXPECT_EQ(set[0].bytes, (std::vector<uint8_t>{44, 0, 90, 60, 60, 50, 50}));
    // Reopening reads the file back.
    presetsUi->ToggleStatPanel();
    // The line is blanked while the panel is closed, so the old text can come back only from the
    // file.
    Stat(1).SetStatData(StatData{});
    presetsUi->ToggleStatPanel();
    EXPECT_EQ(Stat(1)._txtStatPoins->text(), "STR:90 - HP:60 - DEX:60 - MP:50 - INT:50");
}

TEST_F(PresetsTest, AnActivationWaitsForTheServersNewPointsOrItsTimeOutBeforeAnotherGoesOut) {
    presetsUi->ToggleStatPanel();
    presetsUi->ToggleSkillPointsAndBarPanel();
    Step();
    using Kind = UISkillStatSaveController::Kind;
    struct Case {
        const char* what;
        Kind kind;
        uint16_t opcode;
        std::function<engine::ui::Button*(int)> button;
        std::function<void(MainPlayer&)> answer;  // none: the server stays silent
    };
    // The server's answer is played by raising one of the player's own values by one. A null
    // answer leaves the wait to its time-out.
    const Case cases[] = {
        {"stats answered", Kind::Stats, vnet::Packets::STAT_ALL_SET,
         [this](int i) { return StatActivate(i); },
         [](MainPlayer& p) { p.Stats[0] = static_cast<uint8_t>(p.Stats[0].Value() + 1); }},
        {"stats unanswered", Kind::Stats, vnet::Packets::STAT_ALL_SET,
         [this](int i) { return StatActivate(i); }, nullptr},
        {"skills answered", Kind::Skills, vnet::Packets::SKILL_ALL_SET,
         [this](int i) { return SkillActivate(i); },
         [](MainPlayer& p) { p.FreeSkillPoints = static_cast<uint8_t>(p.FreeSkillPoints.Value() + 1); }},
        {"skills unanswered", Kind::Skills, vnet::Packets::SKILL_ALL_SET,
         [this](int i) { return SkillActivate(i); }, nullptr},
    };
    for (const Case& c : cases) {
        sent.clear();
        c.button(0)->onClick.Invoke();
        EXPECT_TRUE(presetsUi->WaitingForActivation(c.kind)) << c.what;
        EXPECT_FALSE(c.button(1)->interactable()) << c.what << ": every line of the kind waits";
        // The event is invoked although the button reports itself not interactable; even so, no
        // second request may go out.
        c.button(1)->onClick.Invoke();
        EXPECT_EQ(Sent(c.opcode).size(), 1u) << c.what << ": one request at a time";
        if (c.answer) {
            c.answer(*me);
            Step();
        } else {
            // Running 0.2 seconds past the limit in steps of 0.1 keeps rounding of the summed time
            // from deciding the result.
            Advance(static_cast<float>(UISkillStatSaveController::kActivateReplySeconds) + 0.2f, 0.1f);
        }
        EXPECT_FALSE(presetsUi->WaitingForActivation(c.kind)) << c.what;
        EXPECT_TRUE(c.button(1)->interactable()) << c.what;
        c.button(1)->onClick.Invoke();
        EXPECT_EQ(Sent(c.opcode).size(), 2u) << c.what;
        // Nothing answers the second request, so its wait is run out here. Otherwise the next case
        // of the same kind would start with its buttons blocked.
        Advance(static_cast<float>(UISkillStatSaveController::kActivateReplySeconds) + 0.2f, 0.1f);
    }
}

TEST_F(PresetsTest, ASkillLineKeepsTheWholeTableAndItsActivationRestoresItTwice) {
    presetsUi->ToggleSkillPointsAndBarPanel();
    Step();
    bar->SkillIDArray[0] = kStrike;
    bar->SkillIDArray[17] = kCast;  // a later page
    SkillLine(0)._btnSave->onClick.Invoke();
    EXPECT_EQ(SkillLine(0)._txtSkillPoints->text(), "- Empty -")
        << "no points: empty though the bar has skills";
    me->SkillPoints[0] = 3;
    me->SkillPoints[3] = 1;
    SkillLine(0)._btnSave->onClick.Invoke();
    EXPECT_EQ(SkillLine(0)._txtSkillPoints->text(), "Attack:3 - Defence:0 \nBerserk:0 - Mastery:1 ");
    std::string error;
    const auto stored = presets::ReadSkills(Read(File(UISkillStatSaveController::kSkillFile)), error);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ((*stored)[0].SkillBars[17], kCast);

    // The live table is emptied after saving, so ids found in it later must come from the preset.
    bar->SkillIDArray.fill(0);
    Step();
    sent.clear();
    SkillLine(0)._btnActivate->onClick.Invoke();
    EXPECT_EQ(bar->SkillIDArray[17], kCast);
    // The packet carries only the four skill points after its two leading bytes. The bar's ids are
    // put back locally and are not part of it.
    EXPECT_EQ(Sent(vnet::Packets::SKILL_ALL_SET)[0].bytes, (std::vector<uint8_t>{45, 0, 3, 0, 0, 1}));
    // Wiping the slot after the first restore makes the second one visible: without it the slot
    // would still be 0 after 0.6 seconds.
    bar->SkillIDArray[17] = 0;
    Advance(0.6f);
    EXPECT_EQ(bar->SkillIDArray[17], kCast) << "applied again half a second later";
    // More than a minute passes, so that a delayed send of the shortcuts would show up too.
    Advance(61.0f, 0.5f);
    EXPECT_TRUE(Sent(vnet::Packets::SKILL_SHORTCUTS).empty()) << "activating marks nothing for sending";
}

TEST_F(PresetsTest, ADamagedFileIsSetAsideWithAMessageAndTheLinesStayAsTheyWere) {
    presetsUi->ToggleSkillPointsAndBarPanel();
    SkillPointBarData kept;
    kept.SkillPoints = {2, 0, 0, 0};
    // These points are set on the line only and never saved, so they can survive the next openings
    // only if the line is left alone.
    SkillLine(2).SetSkillPointData(kept);
    presetsUi->ToggleSkillPointsAndBarPanel();
    const fs::path file = File(UISkillStatSaveController::kSkillFile);
    // Valid JSON and valid points, but three ids instead of 100, which is enough to refuse the
    // file.
    WriteFile(file, "[{\"SkillPoints\":\"AQIDBA==\",\"SkillBars\":[1,2,3]}]");
    presetsUi->ToggleSkillPointsAndBarPanel();
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(SkillLine(2).Record().SkillPoints, kept.SkillPoints);
    EXPECT_FALSE(fs::exists(file));
    // The file is moved with its content unchanged, so the player's data can still be recovered by
    // hand.
    EXPECT_EQ(Read(file.string() + ".damaged"), "[{\"SkillPoints\":\"AQIDBA==\",\"SkillBars\":[1,2,3]}]");

    // A file with fewer elements than lines fills those; the rest keep what they showed.
    const std::string zeros100 = nlohmann::json(std::vector<int>(100, 0)).dump();
    WriteFile(file, "[{\"SkillPoints\":\"AQIDBA==\",\"SkillBars\":" + zeros100 + "}]");
    presetsUi->ToggleSkillPointsAndBarPanel();
    presetsUi->ToggleSkillPointsAndBarPanel();
    EXPECT_EQ(SkillLine(0).Record().SkillPoints, (std::array<uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(SkillLine(2).Record().SkillPoints, kept.SkillPoints);
}

}  // namespace
}  // namespace game::testing
