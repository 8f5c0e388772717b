// Character select: the slot list, selection, start, delete and their replies.
#include <gtest/gtest.h>

#include <fstream>

#include "account/character/CharacterModel.h"
#include "account/loginscene/UILoginNoticeController.h"
#include "account/tests/test_character_fixture.h"
#include "boot/config/RemoteConfigController.h"
#include "boot/scene/SceneController.h"
#include "core/prefs/LocalPrefs.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/world/Animator.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace game::testing::characters {
namespace {

using Phase = UICharacterSelectController::Phase;

// Checks the character select screen by handing it slot lists and replies as packets, with no
// server, and then reading its lines, buttons, preview and message boxes. Test records follow a
// simple pattern: slot n has id 100 + n and the name "Char" plus n, so a selected id or name tells
// which slot it came from. The last character name in LocalPrefs decides what a new list selects,
// so tests store it before calling Handle. MaxCharacterCount is shared static state that decides
// whether an empty slot is offered for creation.
SlotRecord Filled(int slot, uint8_t level = 10, uint8_t cls = 1) {
    return {100 + slot, "Char" + std::to_string(slot), cls, cls, level, {}};
}

// Opens the select screen for each test, so lists arrive while it is already showing.
class CharacterSelectTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        ShowSelect();
    }
    UICharacterSelectElement& Line(int i) { return *select->_elements[static_cast<std::size_t>(i)]; }
    bool LineShown(int i) { return Line(i).gameObject().activeSelf(); }
    bool CreateShown(int i) { return Line(i)._characterCreate->activeSelf(); }
    bool InlineShown(int i) { return Line(i)._inline->activeSelf(); }
    // Switches the line's toggle on, which goes through the same path as a player's choice.
    void Choose(int i) { Line(i).Toggle()->SetIsOn(true); }
    // Null when there is no scene as well as when no character is shown.
    CharacterModel* Spawned() {
        return select->sceneController ? select->sceneController->spawnedPlayer.get() : nullptr;
    }
    bool StartInteractable() { return select->_btnStartCreate->interactable(); }
    bool DeleteShown() { return select->_btnDelete->gameObject().activeSelf(); }
};

// Which lines show what, by filled slots and MaxCharacterCount.
TEST_F(CharacterSelectTest, LinesShowFilledSlotsAndAtMostOneEmptySlotForCreation) {
    struct Case {
        const char* name;
        std::vector<int> filled;
        int max;
        // Per line: 'c' character, 'n' new (create button), '-' hidden.
        std::string expected;
    };
    const Case cases[] = {
        {"two of four", {0, 1}, 4, "ccn-----"},
        {"none", {}, 4, "n-------"},
        {"four of four spread", {0, 2, 5, 7}, 4, "c-c--c-c"},
        {"three of four spread", {1, 4, 6}, 4, "nc--c-c-"},
        {"five with limit eight", {0, 1, 2, 3, 4}, 8, "cccccn--"},
        {"all eight", {0, 1, 2, 3, 4, 5, 6, 7}, 8, "cccccccc"},
    };
    for (const Case& c : cases) {
        // Set before the list is handled, because the lines are laid out at that moment.
        UICharacterSelectController::MaxCharacterCount = c.max;
        std::vector<SlotRecord> slots(8);
        for (int s : c.filled) {
            slots[static_cast<std::size_t>(s)] = Filled(s);
        }
        Handle(SlotList(slots));
        std::string seen;
        for (int i = 0; i < 8; ++i) {
            // A visible line should show either its character or its create button; '?' marks one
            // with neither, so the comparison fails visibly.
            seen += !LineShown(i) ? '-' : (InlineShown(i) ? 'c' : (CreateShown(i) ? 'n' : '?'));
        }
        EXPECT_EQ(seen, c.expected) << c.name;
        // Empty slots get their index too: in the first case slot 3 holds no character.
        EXPECT_EQ(select->CharacterSelectCharacterData[3].SlotIndex, 3) << c.name;
    }
}

TEST_F(CharacterSelectTest, TheRemoteCharacterLimitDecidesWhetherAnEmptySlotOffersCreation) {
    // The process id in the name keeps test processes running side by side off each other's
    // document.
    const std::filesystem::path document =
        std::filesystem::temp_directory_path() / ("character-limit-" + std::to_string(::getpid()) + ".json");
    std::ofstream(document) << R"({"MaxCharacterCount": 2})";
    // Clears the service and the defaults first, so the limit seen below can only come from this
    // document.
    platform::RemoteConfigService::Instance().Reset();
    platform::RemoteConfigService::Instance().SetSource(document.string());
    RemoteConfigController::ResetDefaults();
    const auto token = InstallLoginSceneConfig();
    auto* config = engine::GameObject::Create("config")->AddComponent<RemoteConfigController>();
    // The fetch needs frames to complete. Unlike the fixture's own PumpUntil, this wait moves time
    // by 0.02 seconds a frame.
    ASSERT_TRUE(engine::testing::PumpUntil(
        engine, [&] { return config->FetchCompleted; }, 0.02f));

    std::vector<SlotRecord> slots(8);
    slots[0] = Filled(0);
    slots[1] = Filled(1);
    Handle(SlotList(slots));
    std::string seen;
    for (int i = 0; i < 8; ++i) {
        seen += !LineShown(i) ? '-' : (InlineShown(i) ? 'c' : (CreateShown(i) ? 'n' : '?'));
    }
    EXPECT_EQ(seen, "cc------") << "two of two: no slot for a third character";

    // The login scene config and the remote config are shared by the whole process, so they are
    // put back for the tests that follow.
    RemoveLoginSceneConfig(token);
    platform::RemoteConfigService::Instance().Reset();
    RemoteConfigController::ResetDefaults();
    std::filesystem::remove(document);
}

TEST_F(CharacterSelectTest, FilledLineShowsNameLevelAndClassIcon) {
    Handle(SlotList({{7, "Ayla", 3, 3, 42, {}}}));
    EXPECT_EQ(Line(0)._txtCharName->text(), "Ayla");
    EXPECT_EQ(Line(0)._txtLevel->text(), "Lv.42");
    // Class 3 uses icon index 2, as class ids start at 1.
    EXPECT_EQ(Line(0)._classIcon->sprite(), select->_classIcons[2]);
}

TEST_F(CharacterSelectTest, StoredLastNamePreselectsItsSlot) {
    LocalPrefs::Instance().SetLastCharacterName("Char3");
    // Slot 3 gets level 33 and class 2, different from the others, so the preview and info text
    // can only match if that slot was chosen.
    Handle(SlotList({Filled(0), Filled(1), Filled(2), Filled(3, 33, 2)}));
    ASSERT_TRUE(select->selectedElement);
    EXPECT_EQ(select->selectedElement.get(), &Line(3));
    ASSERT_NE(Spawned(), nullptr);
    EXPECT_EQ(Spawned()->bClass, 2);
    EXPECT_EQ(Spawned()->bLevel, 33);
    EXPECT_EQ(select->_txtStartCreate->text(), "Start");
    EXPECT_TRUE(select->_btnStartCreate->gameObject().activeSelf());
    EXPECT_TRUE(StartInteractable());
    EXPECT_TRUE(DeleteShown());
    EXPECT_EQ(select->_txtCharacterInfo->text(), "<color=yellow>Char3</color>\nLevel:33\nRogue");
}

TEST_F(CharacterSelectTest, NoStoredNameSelectsNothing) {
    // An empty stored name must not match any slot, not even an empty one with an empty name.
    LocalPrefs::Instance().SetLastCharacterName("");
    Handle(SlotList({Filled(0), Filled(1)}));
    EXPECT_FALSE(select->selectedElement);
    EXPECT_FALSE(StartInteractable());
    EXPECT_FALSE(DeleteShown());
    EXPECT_EQ(select->_txtCharacterInfo->text(), "");
    EXPECT_EQ(Spawned(), nullptr);
}

TEST_F(CharacterSelectTest, ChoosingTheEmptyLineStoresNoNameAndItsButtonOpensCreate) {
    LocalPrefs::Instance().SetLastCharacterName("Char0");
    Handle(SlotList({Filled(0)}));
    Choose(1);
    EXPECT_EQ(LocalPrefs::Instance().GetLastCharacterName(), "");
    EXPECT_EQ(select->_txtStartCreate->text(), "Create Character");
    // The start button is hidden here although its label changes; creation goes through the line's
    // own button.
    EXPECT_FALSE(select->_btnStartCreate->gameObject().activeSelf());
    EXPECT_EQ(Spawned(), nullptr);
    EXPECT_FALSE(DeleteShown());

    Line(1)._btnCharacterCreate->Click();
    EXPECT_FALSE(select->gameObject().activeSelf());
    EXPECT_TRUE(create->gameObject().activeSelf());
    // The create window has to know which slot to fill, so the clicked line passes its index on.
    EXPECT_EQ(UICharacterCreateController::SlotIndex, 1);
}

// The select screen dresses the character without weapons.
TEST_F(CharacterSelectTest, EquipmentRecordsDressTheSlotsWithoutHands) {
    // Lists of 7 and of 14 items are both valid. Item i has id 1000 + i, so a shifted slot would
    // show up as a wrong number.
    for (std::size_t count : {std::size_t{7}, std::size_t{14}}) {
        SlotRecord hero = Filled(0);
        for (std::size_t i = 0; i < count; ++i) {
            hero.items.push_back(static_cast<int32_t>(1000 + i));
        }
        // Storing the name makes the list select this character, which spawns the model to be
        // checked.
        LocalPrefs::Instance().SetLastCharacterName(hero.name);
        Handle(SlotList({hero}));
        ASSERT_NE(Spawned(), nullptr) << count;
        const auto& equipped = Spawned()->EquippedItems;
        // Hidden weapons stay in the map with 0 instead of being left out, so the size still
        // equals the number of items.
        EXPECT_EQ(equipped.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            // Slots 6 and 8 are the hands: 1006 and 1008 become 0. With 7 items only slot 6 is
            // affected.
            const int expected = (i == 6 || i == 8) ? 0 : static_cast<int>(1000 + i);
            EXPECT_EQ(equipped.at(static_cast<int>(i)), expected) << count << " slot " << i;
        }
    }
}

TEST_F(CharacterSelectTest, AnimatorEntryFollowsTheRaceTheSkinsSettle) {
    UINationSelectController::bNation = 2;
    // The scene was chosen for nation 1 when the screen opened; opening it again picks up nation
    // 2.
    select->gameObject().SetActive(false);
    ShowSelect();
    ASSERT_TRUE(select->sceneController);
    EXPECT_EQ(scenesAsked.back(), "characterselectscene/CharacterSelectSceneHuman.prefab");
    // The record below says race 1, yet the spawned model ends up with race 3. Looking up by the
    // record's race would take "2_4_1" and its wrong values.
    select->sceneController->animationControllers = {
        {"2_4_1", "wrong", {9.f, 9.f, 9.f}, 9.f},
        {"2_4_3", "priest-human", {0.f, 0.5f, 0.f}, 1.25f},
    };
    LocalPrefs::Instance().SetLastCharacterName("Priest");
    Handle(SlotList({{5, "Priest", 4, 1, 50, {}}}));
    ASSERT_NE(Spawned(), nullptr);
    EXPECT_EQ(Spawned()->bRace, 3);
    EXPECT_EQ(select->sceneController->appliedAnimationController(), "priest-human");
    // The entry also sets the model's scale and position, not just its animator.
    EXPECT_FLOAT_EQ(Spawned()->gameObject().transform().localScale().x, 1.25f);
    EXPECT_FLOAT_EQ(Spawned()->gameObject().transform().localPosition().y, 0.5f);
}

TEST_F(CharacterSelectTest, ClassIconsOutsideTheTableAreDroppedWithALogLine) {
    // The capture has to exist before the list is handled, or the lines would be logged unseen.
    engine::ScopedLogCapture log;
    Handle(SlotList({{1, "Master", 6, 1, 80, {}}, {2, "Odd", 0, 1, 80, {}}}));
    // Only the icon is left out; the line still shows the character's name, as checked below.
    EXPECT_EQ(Line(0)._classIcon->sprite(), nullptr);
    EXPECT_EQ(Line(1)._classIcon->sprite(), nullptr);
    EXPECT_TRUE(log.Contains("Class icon missing for class 6"));
    EXPECT_TRUE(log.Contains("Class icon missing for class 0"));
    EXPECT_EQ(Line(0)._txtCharName->text(), "Master");
}

// A damaged list is dropped whole: the previous one stays.
TEST_F(CharacterSelectTest, ListWithImpossibleEquipmentCountIsDroppedAndThePreviousStays) {
    // Gives the screen a good list first, so there is something to keep.
    Handle(SlotList({{1, "Keep", 1, 1, 10, {}}}));
    // Written by hand because WriteSlot writes a count that matches the items.
    vnet::PacketWriter w(vnet::Packets::CHARACTER_SELECT_INFOS);
    w.WriteInt(9);
    w.WriteString("Ghost");
    w.WriteByte(1);
    w.WriteByte(1);
    w.WriteByte(1);
    w.WriteByte(200);  // far more equipment than the payload holds
    engine::ScopedLogCapture log;
    Handle(Reader(w));
    EXPECT_TRUE(log.Contains("Opcode = 13"));
    // The id and name of the damaged slot can be read before the bad count is reached. Still
    // seeing "Keep" shows that nothing is taken over until the whole list is read.
    EXPECT_EQ(select->CharacterSelectCharacterData[0].strUserID, "Keep");
    EXPECT_EQ(Line(0)._txtCharName->text(), "Keep");
}

TEST_F(CharacterSelectTest, StartRefusalsBringTheButtonsBack) {
    struct Case {
        int32_t result;
        bool box;
    };
    // Each refusal returns to choosing, but -500 does so without a box, while 0 and -3 show the
    // code.
    for (const Case c : {Case{-500, false}, Case{0, true}, Case{-3, true}}) {
        LocalPrefs::Instance().SetLastCharacterName("Char0");
        Handle(SlotList({Filled(0)}));
        select->StartOrCreate();
        // The buttons go away as soon as the start is asked for, so a second press cannot come
        // before the answer.
        EXPECT_FALSE(select->_allButtons->activeSelf());
        // Slot 0 has id 100, from 100 + slot.
        EXPECT_EQ(UICharacterSelectController::SELECTED_USER_ID, 100);
        Handle(Payload(vnet::Packets::CHARACTER_SELECT, c.result));
        EXPECT_TRUE(select->_allButtons->activeSelf()) << c.result;
        EXPECT_EQ(select->phase(), Phase::Choosing);
        UIMessageBox* box = BoxTitled("Character Select");
        EXPECT_EQ(box != nullptr, c.box) << c.result;
        if (box != nullptr) {
            EXPECT_EQ(MessageOf(box), "Character Selection Failed. Error Code = " + std::to_string(c.result));
            box->Destroy();
            Advance(0.5f);
        }
        // A refused start must not begin a zone load.
        EXPECT_TRUE(zones.loads.empty());
    }
}

TEST_F(CharacterSelectTest, DeleteTextNamesTheCostByLevel) {
    // The two levels on either side of the limit: 25 is free and 26 costs 400.
    for (uint8_t level : {uint8_t{25}, uint8_t{26}}) {
        LocalPrefs::Instance().SetLastCharacterName("Char0");
        Handle(SlotList({Filled(0, level)}));
        select->AskDeleteCharacter();
        UIMessageBox* box = BoxTitled("Delete Character");
        ASSERT_NE(box, nullptr);
        const std::string cost = level >= 26 ? "400" : "0";
        // The cost appears twice, once in each language, and the character's name comes last.
        EXPECT_EQ(MessageOf(box),
                  cost +
                      " Elmas Karşılığında Karakterini Silmek Istiyor musun ?\nDo you want to "
                      "delete your character for " +
                      cost + " diamond?\n<color=yellow>Char0");
        EXPECT_EQ(box->messageBoxType(), MessageBoxType::OkCancel);
        box->OnCancelClicked();
        Advance(0.5f);
        EXPECT_EQ(BoxTitled("Delete Character"), nullptr);
    }
}

TEST_F(CharacterSelectTest, DeleteOfAnEmptySlotOrWithoutSelectionAsksNothing) {
    Handle(SlotList({Filled(0)}));
    select->AskDeleteCharacter();
    Choose(1);
    select->AskDeleteCharacter();
    EXPECT_TRUE(OpenBoxes().empty());
}

TEST_F(CharacterSelectTest, DeleteReplyTexts) {
    struct Case {
        int32_t result;
        const char* text;  // null: no box
    };
    // Success is silent, and so is -5, a code without a text. The three unknown codes share one
    // text with the number added.
    const Case cases[] = {
        {-101, "Need 400 Cash\n400 Cashiniz olması gerek"},
        {-1, "Unkown Error -1"},
        {-2, "Unkown Error -2"},
        {-4, "Unkown Error -4"},
        {-3, "Wrong Character Nick\nKarakter ismi yanlış"},
        {0, nullptr},
        {1, nullptr},
        {-5, nullptr},
    };
    for (const Case& c : cases) {
        // Raised by hand, as no delete was requested here. Whatever the result, the reply must
        // lower it again.
        select->_waitingPanel->SetActive(true);
        Handle(Payload(vnet::Packets::DELETE_CHARACTER, c.result));
        EXPECT_FALSE(select->_waitingPanel->activeSelf()) << c.result;
        UIMessageBox* box = BoxTitled("Unkown-");
        if (c.text == nullptr) {
            EXPECT_EQ(box, nullptr) << c.result;
        } else {
            EXPECT_EQ(MessageOf(box), c.text) << c.result;
            box->Destroy();
            Advance(0.5f);
        }
    }
}

TEST_F(CharacterSelectTest, ScreensLoadZonesThroughTheZoneSceneControllerAndCanCallThemOff) {
    // No zone controller exists yet, so the one found after LoadScene was made by that call.
    ASSERT_EQ(SceneController::instanceSafely(), nullptr);
    bool loaded = false;
    // Calls the screens object directly rather than ZoneEntry, since the fixture has put the
    // recorder there.
    screens->LoadScene(21, [&loaded] { loaded = true; });
    SceneController* scenes = SceneController::instanceSafely();
    ASSERT_NE(scenes, nullptr);
    // The controller is added to the screens' own canvas object rather than to one of its own.
    EXPECT_EQ(&scenes->gameObject(), canvas);
    EXPECT_TRUE(scenes->IsLoading());
    screens->Cancel();
    EXPECT_FALSE(scenes->IsLoading());
    // Gives a load that was not really called off time to report, which would set loaded.
    Advance(3.f);
    EXPECT_FALSE(loaded);
}

TEST_F(CharacterSelectTest, ExitQuitsTheApplication) {
    Handle(SlotList({Filled(0)}));
    select->_btnExit->Click();
    // The base fixture counts quit requests, so the click can be checked without ending the test
    // program.
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace game::testing::characters
