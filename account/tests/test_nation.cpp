// Nation reports and nation change.
#include <gtest/gtest.h>

#include "account/tests/test_character_fixture.h"
#include "core/services/WorldEvents.h"
#include "engine/Log.h"
#include "engine/ui/controls/Button.h"

namespace game::testing::characters {
namespace {

// The nation reply carries a 32-bit number, but only its low byte is stored and picks the screen.
// So 0x100 is stored as 0 and still asks for a nation, while 0x102 is stored as 2 and goes on to
// character select.
TEST_F(CharacterTest, NationReportChoosesTheScreen) {
    struct Case {
        int32_t nation;
        uint8_t stored;  // the low byte
        bool nationSelectShown;
    };
    for (const Case c : {Case{0, 0, true}, Case{2, 2, false}, Case{1, 1, false}, Case{0x100, 0, true},
                         Case{0x102, 2, false}}) {
        // Puts the nation window in the opposite of its expected state, so the check below passes
        // only if the handler really switched it.
        nationSelect->gameObject().SetActive(!c.nationSelectShown);
        select->gameObject().SetActive(false);
        Handle(Payload(vnet::Packets::NATION_SELECT, c.nation));
        EXPECT_EQ(UINationSelectController::bNation, c.stored);
        EXPECT_EQ(nationSelect->gameObject().activeSelf(), c.nationSelectShown) << c.nation;
        EXPECT_EQ(select->gameObject().activeSelf(), !c.nationSelectShown) << c.nation;
    }
}

TEST_F(CharacterTest, ReturnToTheLoginPanelClosesEveryCharacterWindow) {
    for (auto* window : {&nationSelect->gameObject(), &select->gameObject(), &create->gameObject(),
                         &nationChange->gameObject()}) {
        // Windows are opened one at a time with a fresh event for each, so a failure names the
        // window that stayed open.
        window->SetActive(true);
        WorldEvents::OnLeftWorld().Raise();
        EXPECT_FALSE(window->activeSelf()) << window->name();
    }
}

// Feeds the nation change window an OPEN packet as the server would send it, then lets the tests
// drive its class panels and buttons directly.
class NationChangeTest : public CharacterTest {
protected:
    // The player's nation is set before the packet is handled, because the packet holds only names
    // and classes. A short list is padded to eight with empty names and class 0, so one given
    // record still yields a full-length packet.
    void Open(uint8_t playerNation, std::vector<std::pair<std::string, uint8_t>> records) {
        me->bNation = playerNation;
        records.resize(8);
        vnet::PacketWriter w(vnet::Packets::NTS);
        w.WriteInt(static_cast<int32_t>(vnet::NTS_OPCODES::OPEN));
        for (const auto& [name, cls] : records) {
            w.WriteString(name);
            w.WriteByte(cls);
        }
        Handle(Reader(w));
    }
    // k is the place on the visible page, 0 to 3, not the record number. The two agree only while
    // page one is shown.
    UINationChangeClassPanel& Panel(int k) {
        return *nationChange->_classPanels[static_cast<std::size_t>(k)];
    }
    std::string RaceText(int k) { return Panel(k)._txtClassName->text(); }
};

TEST_F(NationChangeTest, RaceButtonsWalkTheTargetNationsRacesAndStopAtTheEnds) {
    Open(1, {{"Mage", 3}});
    EXPECT_TRUE(nationChange->gameObject().activeSelf());
    EXPECT_EQ(nationChange->_txtPage->text(), "1/2");
    EXPECT_EQ(Panel(0)._txtCharacterName->text(), "Mage");
    // The null first step checks the race offered on opening. Each direction is then pressed
    // twice, and the second press must leave the text alone: the list stops at its ends and does
    // not wrap round.
    const std::vector<std::pair<void (UINationChangeClassPanel::*)(), std::string>> steps = {
        {nullptr, "Serathi Male"},
        {&UINationChangeClassPanel::NextRace, "Serathi Female"},
        {&UINationChangeClassPanel::NextRace, "Serathi Female"},
        {&UINationChangeClassPanel::PreviousRace, "Serathi Male"},
        {&UINationChangeClassPanel::PreviousRace, "Serathi Male"},
    };
    for (const auto& [step, text] : steps) {
        if (step != nullptr) {
            (Panel(0).*step)();
        }
        EXPECT_EQ(RaceText(0), text);
    }
    EXPECT_NE(nationChange->NationChangeSceneController->_spawnedCharacters[0].get(), nullptr);
}

// With a single race on offer, the next button has nowhere to go, so both the text and the
// selected race number must stay put.
TEST_F(NationChangeTest, HumanWarriorMovesToTheOnlyTolvekRace) {
    Open(2, {{"Tank", 1}});
    EXPECT_EQ(RaceText(0), "Arch Gaddrin");
    Panel(0).NextRace();
    EXPECT_EQ(RaceText(0), "Arch Gaddrin");
    EXPECT_EQ(nationChange->ntsDatas[0].CurrentSelectedRace, 1);
}

// No race button is touched here, so the reply must already hold a default race for each named
// record: the class 3 Mage is sent with race 2. Empty slots are sent too, as an empty name with
// race 0, which keeps the list at eight.
TEST_F(NationChangeTest, OkRightAfterOpeningSendsEightPairs) {
    StartServer("game_characters_select.json");
    Open(1, {{"Mage", 3}, {"", 0}, {"Rogue", 2}});
    nationChange->_btnOK->Click();
    EXPECT_FALSE(nationChange->gameObject().activeSelf());
    std::vector<vnet::PacketReader> sent;
    // Sending is not immediate, so the engine is pumped until the packet turns up. The assert also
    // guards the access to the first element below.
    ASSERT_TRUE(PumpUntil([&] {
        sent = Sent(vnet::Packets::NTS);
        return !sent.empty();
    }));
    // The reads below must follow the wire order: the sub-opcode, then name and race in turn.
    vnet::PacketReader r = sent[0];
    EXPECT_EQ(r.ReadInt(), static_cast<int32_t>(vnet::NTS_OPCODES::REQ_NTS));
    const std::vector<std::pair<std::string, uint8_t>> expected = {
        {"Mage", 2}, {"", 0}, {"Rogue", 2}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}};
    for (const auto& [name, race] : expected) {
        EXPECT_EQ(r.ReadString(), name);
        EXPECT_EQ(r.ReadByte(), race) << name;
    }
}

// Four records fill the first page exactly, so all four panels of the second are empty.
TEST_F(NationChangeTest, SecondPageWithoutRecordsChangesNothing) {
    Open(1, {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}});
    nationChange->_btnNextPage->Click();
    EXPECT_EQ(nationChange->_txtPage->text(), "2/2");
    // Taken after the page turn, so the comparison covers just the race and reset clicks that
    // follow.
    const auto before = nationChange->ntsDatas;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Panel(k)._txtCharacterName->text(), "");
        EXPECT_EQ(Panel(k).CurrentCharacterData, nullptr);
        EXPECT_EQ(
            nationChange->NationChangeSceneController->_spawnedCharacters[static_cast<std::size_t>(k)].get(),
            nullptr);
        Panel(k).NextRace();
        Panel(k).PreviousRace();
    }
    nationChange->_btnReset->Click();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(nationChange->ntsDatas[i].CurrentIndex, before[i].CurrentIndex);
        EXPECT_EQ(nationChange->ntsDatas[i].CurrentSelectedRace, before[i].CurrentSelectedRace);
    }
    // Going back must bring the first page's names into the same panels again, since both pages
    // share them.
    nationChange->_btnPrevPage->Click();
    EXPECT_EQ(Panel(0)._txtCharacterName->text(), "A");
}

// A class with no races keeps race 0, an empty label and index 0, even after the next button is
// pressed. The log capture has to exist before the packet is handled, because the message is
// written while the window opens.
TEST_F(NationChangeTest, AClassWithoutRacesIsLoggedAndOffersNone) {
    engine::ScopedLogCapture log;
    Open(1, {{"Master", 6}});
    EXPECT_EQ(nationChange->ntsDatas[0].CurrentSelectedRace, 0);
    EXPECT_EQ(RaceText(0), "");
    Panel(0).NextRace();
    EXPECT_EQ(nationChange->ntsDatas[0].CurrentIndex, 0);
    EXPECT_TRUE(log.Contains("no race for class 6"));
}

// Emptying the model list makes the spawn fail, yet the label and the selected race are still set,
// so choosing a race does not depend on having a model to show.
TEST_F(NationChangeTest, MissingModelIsLoggedAndTheRaceStillShows) {
    nationChange->_characterCreateModelDatas.clear();
    engine::ScopedLogCapture log;
    Open(1, {{"Mage", 3}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SpawnModel(0,2,3,2)"));
    EXPECT_EQ(RaceText(0), "Serathi Male");
    EXPECT_EQ(nationChange->ntsDatas[0].CurrentSelectedRace, 2);
}

}  // namespace
}  // namespace game::testing::characters
