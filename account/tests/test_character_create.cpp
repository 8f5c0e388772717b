// Character create: class choice, preview dressing, the name check and replies.
#include <gtest/gtest.h>

#include "account/character/CharacterModel.h"
#include "account/tests/test_character_fixture.h"
#include "core/data/GameDatas.h"
#include "core/prefs/LocalPrefs.h"
#include "engine/ui/controls/Toggle.h"

namespace game::testing::characters {
namespace {

// Drives the character create window directly through its toggles, input field and methods, and
// feeds it replies as handmade packets through Handle, so no server runs. Each test starts with
// the window open and one frame stepped. The chosen class and armour set are static members of
// UICharacterCreateController, while the dressed preview belongs to the window's scene controller,
// so tests compare those two places after each action. Cases that open a message box destroy it
// and let time pass before the next case looks for one.
class CharacterCreateTest : public CharacterTest {
protected:
    // The base must run first: it builds the windows and fills create, which is used right after.
    void SetUp() override {
        CharacterTest::SetUp();
        create->gameObject().SetActive(true);
        engine.Step(0.02f);
    }
    // Null means either no scene or a scene without a spawned model, so a null check accepts both.
    // Tests fetch the pointer anew after each change because the model can be replaced.
    CharacterModel* Preview() {
        return create->sceneController ? create->sceneController->spawnedPlayer.get() : nullptr;
    }
    // Class ids start at 1 and toggles at index 0, so ChooseClass(2) switches on toggle 1. Class 0
    // has no toggle; callers that mean "no class" must skip this call.
    void ChooseClass(int cls) { create->_toggleClasses[static_cast<std::size_t>(cls - 1)]->SetIsOn(true); }
    int ShownArmourToggles() {
        int n = 0;
        for (auto& t : create->_armorToggles) {
            n += t->gameObject().activeSelf() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(CharacterCreateTest, StatBonusesAreTheDefaultsWithTenOnTheClassStat) {
    // The bytes are whole starting values, not differences. Each row adds up to 300, for example
    // 75+65+60+50+50 for class 1.
    const std::map<int32_t, std::array<uint8_t, 5>> expected = {{1, {75, 65, 60, 50, 50}},
                                                                {2, {60, 60, 80, 50, 50}},
                                                                {3, {50, 50, 70, 60, 70}},
                                                                {4, {60, 60, 60, 50, 70}}};
    EXPECT_EQ(create->statBonuses, expected);
}

TEST_F(CharacterCreateTest, ChoosingAClassFillsTextsArmourTogglesAndPreview) {
    ChooseClass(2);
    EXPECT_EQ(UICharacterCreateController::SelectedClass, 2);
    EXPECT_EQ(create->_txtJob->text(), GameDatas::GetClassName(2));
    EXPECT_EQ(ShownArmourToggles(), 3);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->bClass, 2);
    // The nation is the 1 that the fixture's SetUp puts in UINationSelectController::bNation.
    EXPECT_EQ(Preview()->bNation, 1);
    EXPECT_EQ(Preview()->bLevel, 1);

    // Index 1 is the toggle of class 2, the one switched on above. With no toggle left on, the
    // selection falls back to 0 and the preview goes away.
    create->_toggleClasses[1]->SetIsOn(false);
    EXPECT_EQ(UICharacterCreateController::SelectedClass, 0);
    EXPECT_EQ(create->_txtJob->text(), "-");
    EXPECT_EQ(create->_txtDescription->text(), "-");
    EXPECT_EQ(ShownArmourToggles(), 0);
    EXPECT_EQ(Preview(), nullptr);
}

// The armour set index past the end wears the last set; no sets wear nothing.
TEST_F(CharacterCreateTest, PreviewWearsTheChosenOrLastArmourSet) {
    struct Case {
        int chosen;
        int sets;
        int expectedArmour;  // 0: none
    };
    // The choice is an index from 0. With 4 sets, choice 3 is the fourth set, 4000; with 3 sets it
    // is past the end and ends up on index 2, 3000.
    const Case cases[] = {{3, 3, 3000}, {3, 4, 4000}, {3, 0, 0}, {0, 2, 1000}, {1, 2, 2000}};
    for (const Case& c : cases) {
        // Writes the static choice directly instead of using a toggle, so an index beyond the
        // offered sets can be tried.
        UICharacterCreateController::SelectedArmorSets = c.chosen;
        CharacterCreateClassData entry;
        entry.ClassID = 1;
        for (int s = 0; s < c.sets; ++s) {
            CharacterCreateEquipData set;
            set.ArmorID = 1000 * (s + 1);
            // The callable does nothing; having one is enough for the preview to get an object
            // named Cape.
            set.Cape = [](engine::GameObject&) {};
            entry.EquipList.push_back(set);
        }
        create->sceneController->CreateCharacterModel(entry);
        CharacterModel* preview = Preview();
        ASSERT_NE(preview, nullptr);
        const auto& items = preview->EquippedItems;
        if (c.expectedArmour == 0) {
            EXPECT_TRUE(items.empty()) << c.sets;
            EXPECT_EQ(preview->gameObject().Find("Cape"), nullptr);
        } else {
            // The map is const, so at() throws on a missing slot instead of quietly adding a zero
            // entry.
            EXPECT_EQ(items.at(GameDatas::PAULDRON), c.expectedArmour) << c.chosen << "/" << c.sets;
            EXPECT_NE(preview->gameObject().Find("Cape"), nullptr);
        }
    }
}

TEST_F(CharacterCreateTest, ArmourIdDressesTheFiveArmourSlots) {
    CharacterCreateClassData entry;
    entry.ClassID = 3;
    CharacterCreateEquipData set;
    set.ArmorID = 1000;
    set.RightHandItemID = 11;
    set.LeftHandItemID = 12;
    set.WingID = 13;
    set.RightPathosID = 14;
    set.LeftPathosID = 15;
    entry.EquipList = {set};
    create->sceneController->CreateCharacterModel(entry);
    // One ArmorID fills five slots in steps of 1000: 1000 gives pauldron 1000, pad 2000, head
    // 3000, glove 4000 and foot 5000. The other five ids are used unchanged. Comparing the whole
    // map also catches an extra slot.
    const std::map<int, int> expected = {{GameDatas::PAULDRON, 1000}, {GameDatas::PAD, 2000},
                                         {GameDatas::HEAD, 3000},     {GameDatas::GLOVE, 4000},
                                         {GameDatas::FOOT, 5000},     {GameDatas::RIGHTHAND, 11},
                                         {GameDatas::LEFTHAND, 12},   {GameDatas::CWING, 13},
                                         {GameDatas::CRIGHT, 14},     {GameDatas::CLEFT, 15}};
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->EquippedItems, expected);
}

TEST_F(CharacterCreateTest, ArmourToggleChoiceIsKeptAcrossOpenings) {
    ChooseClass(1);
    // Toggle index 1 is stored as 1, so the static holds an index and not a count.
    create->_armorToggles[1]->SetIsOn(true);
    EXPECT_EQ(UICharacterCreateController::SelectedArmorSets, 1);
    // Closing and opening keeps this choice, unlike the class, which OpeningAgainStartsFromNothing
    // expects back at 0.
    create->gameObject().SetActive(false);
    create->gameObject().SetActive(true);
    EXPECT_EQ(UICharacterCreateController::SelectedArmorSets, 1);
}

TEST_F(CharacterCreateTest, NameAndClassChecksShowBoxesAndSendNothing) {
    struct Case {
        int cls;
        const char* name;
        const char* message;  // null: accepted
    };
    // Length is counted in characters, not bytes: "ğü" takes four bytes in UTF-8 but is refused as
    // two letters, while "ğüş" passes. Spaces count too, so three of them are accepted.
    const Case cases[] = {
        {0, "Valid", "Select a Class"},
        {1, "", "Character Name Lenght must be 3-21 characters"},
        {1, "ab", "Character Name Lenght must be 3-21 characters"},
        {1, "ğü", "Character Name Lenght must be 3-21 characters"},
        {1, "abc", nullptr},
        {1, "   ", nullptr},
        {1, "ğüş", nullptr},
    };
    for (const Case& c : cases) {
        // Clears the class left by the case before, so that class 0 really means none chosen.
        for (auto& t : create->_toggleClasses) {
            t->SetIsOn(false);
        }
        if (c.cls != 0) {
            ChooseClass(c.cls);
        }
        // A marker that no case types in, so an untouched name differs from a remembered one, even
        // for the empty input.
        create->requestedName = "<unset>";
        create->_inputField->SetText(c.name);
        create->RequestCreateCharacter();
        UIMessageBox* box = BoxTitled("Character Create");
        if (c.message == nullptr) {
            EXPECT_EQ(box, nullptr) << c.name;
            // No connection: nothing goes out, the name is still remembered.
            EXPECT_EQ(create->requestedName, c.name);
        } else {
            EXPECT_EQ(MessageOf(box), c.message) << c.name;
            EXPECT_EQ(create->requestedName, "<unset>");
            // A box left open would still be found by title in the next case.
            box->Destroy();
            Advance(0.5f);
        }
    }
}

TEST_F(CharacterCreateTest, RepliesShowTheErrorTextOrReturnToSelect) {
    struct Case {
        int32_t result;
        const char* message;  // null: created
    };
    // Only 1 means created; 0 is an error like the negative codes. Codes without a text of their
    // own show just the first line. The success case must stay last because it closes the create
    // window that the error cases expect open.
    const Case cases[] = {
        {-5, "Database Error Code=-5 \nInvalid CharacterName\nBu Nick Kullanımda"},
        {-1, "Database Error Code=-1 \nInvalid Race\nBir Sınıf Seçiniz."},
        {-9, "Database Error Code=-9 \n"},
        {0, "Database Error Code=0 \n"},
        {1, nullptr},
    };
    // Set by hand since no request was made here. The success reply stores this name as the last
    // character.
    create->requestedName = "Fresh";
    for (const Case& c : cases) {
        Handle(Payload(vnet::Packets::CHARACTER_CREATE, c.result));
        // Replies use the title "Create Character" and the local checks "Character Create", so
        // neither lookup finds the other's box.
        UIMessageBox* box = BoxTitled("Create Character");
        if (c.message == nullptr) {
            EXPECT_EQ(box, nullptr);
            EXPECT_EQ(LocalPrefs::Instance().GetLastCharacterName(), "Fresh");
            EXPECT_TRUE(select->gameObject().activeSelf());
            EXPECT_FALSE(create->gameObject().activeSelf());
        } else {
            EXPECT_EQ(MessageOf(box), c.message) << c.result;
            EXPECT_TRUE(create->gameObject().activeSelf());
            box->Destroy();
            Advance(0.5f);
        }
    }
}

TEST_F(CharacterCreateTest, OpeningAgainStartsFromNothing) {
    ChooseClass(4);
    create->_inputField->SetText("Someone");
    create->CancelCreate();
    EXPECT_TRUE(select->gameObject().activeSelf());
    // The state is checked only after the window is open again, so it doesn't matter whether
    // closing or opening clears it.
    create->gameObject().SetActive(true);
    for (auto& t : create->_toggleClasses) {
        EXPECT_FALSE(t->isOn());
    }
    EXPECT_EQ(create->_txtJob->text(), "-");
    EXPECT_EQ(create->_txtDescription->text(), "-");
    EXPECT_EQ(create->_inputField->text(), "");
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(UICharacterCreateController::SelectedClass, 0);
}

TEST_F(CharacterCreateTest, NationTwoUsesTheHumanCreateScene) {
    UINationSelectController::bNation = 2;
    // SetUp already opened the window with nation 1. The scene is picked on opening, so it has to
    // close and open again to see nation 2.
    create->gameObject().SetActive(false);
    create->gameObject().SetActive(true);
    EXPECT_EQ(scenesAsked.back(), "charactercreatescene/CharacterCreateScene_Human.prefab");
}

}  // namespace
}  // namespace game::testing::characters
