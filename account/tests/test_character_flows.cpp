// The character road against the in-process game server: list, start with
// its fade and zone load, GAME_START, delete, nation select and create.
#include <gtest/gtest.h>

#include "account/tests/test_character_fixture.h"
#include "core/prefs/LocalPrefs.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"

namespace game::testing::characters {
namespace {

using Phase = UICharacterSelectController::Phase;

// Plays whole character journeys over a real socket: a scenario file answers as the game server
// while the tests press the same buttons a player would. Each test reaches the slot list or nation
// window, acts, and waits with PumpUntil until the answer shows on screen. Time-driven steps such
// as the fade are then moved on with Advance, and the zone load ends only when the test calls
// Finish. Finally the tests read the requests the server received, checking both their content and
// that none was sent too early.
class CharacterFlowTest : public CharacterTest {
protected:
    // Logs in and waits for the slot list.
    void ReachList(const std::string& scenario) {
        StartServer(scenario);
        Login();
        // The first slot gets index 0 when the list is handled, even if it holds no character, so
        // this works for an empty account too.
        ASSERT_TRUE(PumpUntil([&] { return select->CharacterSelectCharacterData[0].SlotIndex == 0; }));
    }
    UICharacterSelectElement& Line(int i) { return *select->_elements[static_cast<std::size_t>(i)]; }
    const CharacterSelectCharacterData& Slot(int i) const {
        return select->CharacterSelectCharacterData[static_cast<std::size_t>(i)];
    }
    float BlackAlpha() const { return select->_imgBlackScreen->color().a; }
    bool BlackShown() const { return select->_imgBlackScreen->gameObject().activeSelf(); }
};

TEST_F(CharacterFlowTest, StartFadesForFourSecondsThenLoadsTheZoneThenGameStartPutsThePlayerInTheWorld) {
    LocalPrefs::Instance().SetLastCharacterName("Hero");
    ReachList("game_characters_select.json");
    EXPECT_TRUE(select->gameObject().activeSelf());
    EXPECT_EQ(UINationSelectController::bNation, 1);
    EXPECT_EQ(scenesAsked.back(), "characterselectscene/CharacterSelectSceneTolvek.prefab");
    EXPECT_EQ(Slot(0).strUserID, "Hero");
    EXPECT_EQ(Slot(0).UserItems.size(), 14u);
    EXPECT_EQ(Slot(1).strUserID, "Mira");
    EXPECT_EQ(Slot(2).strUserID, "Kael");
    EXPECT_EQ(Slot(3).ID, 0);
    EXPECT_EQ(select->selectedElement.get(), &Line(0));

    select->_btnStartCreate->Click();
    ASSERT_TRUE(PumpUntil([&] { return select->phase() == Phase::Fading; }));
    const auto starts = Sent(vnet::Packets::CHARACTER_SELECT);
    ASSERT_EQ(starts.size(), 1u);
    // Reading moves the reader on and the vector is const, hence the copy. The request holds the
    // slot index as one byte, here 0.
    vnet::PacketReader start = starts[0];
    EXPECT_EQ(start.ReadByte(), 0);
    EXPECT_EQ(UICharacterSelectController::SELECTED_USER_ID, 1001);
    EXPECT_EQ(me->ZoneID, 21);
    EXPECT_TRUE(BlackShown());
    // The fade has begun but not moved, because PumpUntil steps frames of zero length.
    EXPECT_FLOAT_EQ(BlackAlpha(), 0.f);
    EXPECT_FALSE(select->_allButtons->activeSelf());
    ASSERT_NE(select->sceneController->spawnedPlayer.get(), nullptr);

    // A repeated answer does not start a second fade.
    Handle(Payload(vnet::Packets::CHARACTER_SELECT, int32_t{1}, int32_t{99}));
    // The second value of the answer is the zone, so a restarted fade would show 99 here.
    EXPECT_EQ(me->ZoneID, 21);

    // The fade runs on real time: a paused game clock does not hold it.
    engine::Time::SetTimeScale(0.f);
    // Stops just short of the four seconds: the screen is nearly black and nothing is loaded yet.
    Advance(3.9f);
    EXPECT_TRUE(zones.loads.empty());
    EXPECT_GT(BlackAlpha(), 0.5f);
    EXPECT_LT(BlackAlpha(), 1.f);
    // 3.9 + 0.2 = 4.1 seconds, just past the end of the fade.
    Advance(0.2f);
    // The time scale is global, so it goes back to 1 before the rest of the flow.
    engine::Time::SetTimeScale(1.f);
    EXPECT_EQ(zones.loads, (std::vector<int32_t>{21}));
    EXPECT_FALSE(select->gameObject().activeSelf());
    EXPECT_FALSE(select->sceneController);
    // The zone has been asked for but has not finished loading, and the request to enter the world
    // must wait for that.
    EXPECT_TRUE(Sent(vnet::Packets::GAME_START).empty());

    // Runs the callback given to LoadScene. That sends GAME_START, and the server's answer makes
    // FakeLocalPlayer set IsInGame.
    zones.Finish();
    ASSERT_TRUE(PumpUntil([&] { return me->IsInGame; }));
    const auto entered = Sent(vnet::Packets::GAME_START);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_TRUE(me->gameObject().activeSelf());
}

TEST_F(CharacterFlowTest, LostConnectionDuringTheFadeCancelsTheZoneLoad) {
    LocalPrefs::Instance().SetLastCharacterName("Hero");
    ReachList("game_characters_fade_drop.json");
    select->StartOrCreate();
    // Remembers that the fade was seen, since the phase falls back to Choosing once the connection
    // is lost. Without it, a drop before the fade would also end the wait.
    bool sawFade = false;
    ASSERT_TRUE(PumpUntil([&] {
        sawFade = sawFade || select->phase() == Phase::Fading;
        return sawFade && !game->HasConnection();
    }));
    // One frame without time lets the screen notice the loss while the fade stays where it was.
    engine.Step(0.f);
    EXPECT_EQ(select->phase(), Phase::Choosing);
    EXPECT_FALSE(BlackShown());
    // Longer than the whole fade, so a fade still running would have asked for the zone by now.
    Advance(5.f);
    EXPECT_TRUE(zones.loads.empty());
    EXPECT_TRUE(Sent(vnet::Packets::GAME_START).empty());
}

TEST_F(CharacterFlowTest, HidingTheScreenDuringTheFadeCallsTheStartOff) {
    LocalPrefs::Instance().SetLastCharacterName("Hero");
    ReachList("game_characters_select.json");
    select->StartOrCreate();
    ASSERT_TRUE(PumpUntil([&] { return select->phase() == Phase::Fading; }));
    // One second in, the fade is under way but far from its end.
    Advance(1.f);
    select->gameObject().SetActive(false);
    // With the screen hidden, five more seconds must not bring the zone load.
    Advance(5.f);
    EXPECT_EQ(select->phase(), Phase::Choosing);
    EXPECT_TRUE(zones.loads.empty());
}

TEST_F(CharacterFlowTest, LostConnectionWhileTheZoneLoadsCallsTheLoadOff) {
    LocalPrefs::Instance().SetLastCharacterName("Mira");
    ReachList("game_characters_select.json");
    select->StartOrCreate();
    ASSERT_TRUE(PumpUntil([&] { return select->phase() == Phase::Fading; }));
    // Passes the end of the fade. The recorder now holds a pending load, because Finish has not
    // been called.
    Advance(4.1f);
    ASSERT_EQ(zones.loads.size(), 1u);
    game->Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return zones.cancels > 0; }));
    // Cancel has already dropped the callback, so a late finish reaches nobody and the player
    // stays out of the world.
    zones.Finish();
    Advance(0.1f);
    EXPECT_EQ(select->phase(), Phase::Choosing);
    EXPECT_FALSE(me->IsInGame);
    EXPECT_TRUE(Sent(vnet::Packets::GAME_START).empty());
}

TEST_F(CharacterFlowTest, DeleteNeedsTheTypedNameThenSendsIdAndName) {
    LocalPrefs::Instance().SetLastCharacterName("Kael");
    ReachList("game_characters_select.json");
    select->_btnDelete->Click();
    UIMessageBox* box = BoxTitled("Delete Character");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->GetInputField(), nullptr);

    // The name must match exactly: wrong case, a trailing space and an empty field are all
    // refused.
    for (const char* wrong : {"kael", "Kael ", ""}) {
        box->GetInputField()->SetText(wrong);
        box->OnOkClicked();
        UIMessageBox* failed = BoxTitled("Failed");
        ASSERT_NE(failed, nullptr) << wrong;
        EXPECT_EQ(MessageOf(failed), "Invalid Character Name");
        failed->Destroy();
        Advance(0.5f);
        // Comparing pointers shows that the same question stays open after a wrong name, rather
        // than a new one being asked.
        EXPECT_EQ(BoxTitled("Delete Character"), box) << wrong;
    }
    EXPECT_TRUE(Sent(vnet::Packets::DELETE_CHARACTER).empty());

    box->GetInputField()->SetText("Kael");
    box->OnOkClicked();
    // These three changes are checked without stepping a frame: accepting the name shows the
    // waiting panel, clears the selection and removes the preview before the server answers.
    EXPECT_TRUE(select->_waitingPanel->activeSelf());
    EXPECT_FALSE(Line(2).Toggle()->isOn());
    EXPECT_EQ(select->sceneController->spawnedPlayer.get(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !select->_waitingPanel->activeSelf(); }));
    const auto deletes = Sent(vnet::Packets::DELETE_CHARACTER);
    ASSERT_EQ(deletes.size(), 1u);
    vnet::PacketReader d = deletes[0];
    EXPECT_EQ(d.ReadInt(), 1003);
    EXPECT_EQ(d.ReadString(), "Kael");
    // The reply hides the panel, but the slot empties only when the refreshed list is handled, so
    // this is a separate wait.
    ASSERT_TRUE(PumpUntil([&] { return Slot(2).ID == 0; }));
    // Slot 2 is emptied in place; the other characters keep their slots.
    EXPECT_EQ(Slot(1).strUserID, "Mira");
}

TEST_F(CharacterFlowTest, NationZeroShowsNationSelectAndTheChoiceIsSent) {
    StartServer("game_characters_nation.json");
    // Hidden by hand, so that seeing it later proves the login answer opened it.
    nationSelect->gameObject().SetActive(false);
    Login();
    ASSERT_TRUE(PumpUntil([&] { return nationSelect->gameObject().activeSelf(); }));
    EXPECT_EQ(UINationSelectController::bNation, 0);
    EXPECT_FALSE(select->gameObject().activeSelf());

    // With neither nation switched on, confirming does nothing and opens no box.
    nationSelect->ConfirmNation();
    EXPECT_TRUE(OpenBoxes().empty());

    nationSelect->_btnHuman->SetIsOn(true);
    nationSelect->_btnConfirm->Click();
    UIMessageBox* ask = BoxTitled("Nation Select - HUMAN");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(MessageOf(ask), UINationSelectController::kWarning);
    EXPECT_EQ(ask->messageBoxType(), MessageBoxType::ConfirmCancel);
    // Accepting replaces the question with a progress box whose title has no nation in it.
    ask->OnConfirmClicked();
    ASSERT_NE(BoxTitled("Nation Select"), nullptr);
    EXPECT_EQ(MessageOf(BoxTitled("Nation Select")), "Nation Selecting....");

    ASSERT_TRUE(PumpUntil([&] { return select->gameObject().activeSelf(); }));
    EXPECT_EQ(UINationSelectController::bNation, 2);
    EXPECT_FALSE(nationSelect->gameObject().activeSelf());
    // The progress box must be gone once the answer has opened the select screen.
    EXPECT_EQ(BoxTitled("Nation Select"), nullptr);
    EXPECT_EQ(scenesAsked.back(), "characterselectscene/CharacterSelectSceneHuman.prefab");
    const auto choices = Sent(vnet::Packets::NATION_SELECT);
    ASSERT_EQ(choices.size(), 1u);
    vnet::PacketReader choice = choices[0];
    // The human choice is sent as the int 2, the same value bNation holds afterwards.
    EXPECT_EQ(choice.ReadInt(), 2);
}

TEST_F(CharacterFlowTest, CreateSendsNameSlotClassAndStatsThenReturnsToSelectWithTheNewCharacter) {
    ReachList("game_characters_create.json");
    select->_elements[0]->_btnCharacterCreate->Click();
    ASSERT_TRUE(create->gameObject().activeSelf());
    // Index 2 is class 3, since class ids start at 1.
    create->_toggleClasses[2]->SetIsOn(true);
    EXPECT_EQ(UICharacterCreateController::SelectedClass, 3);
    create->_inputField->SetText("Newbie");
    create->_btnCreate->Click();

    // Waits for both the screen and the list, as the create reply opens the screen and the list
    // brings the new character's id.
    ASSERT_TRUE(PumpUntil([&] { return select->gameObject().activeSelf() && Slot(0).ID > 0; }));
    EXPECT_FALSE(create->gameObject().activeSelf());
    EXPECT_EQ(LocalPrefs::Instance().GetLastCharacterName(), "Newbie");
    // Nobody clicked the line: the create reply stored the name, and the next list selected the
    // slot carrying it.
    EXPECT_EQ(select->selectedElement.get(), &Line(0));
    const auto requests = Sent(vnet::Packets::CHARACTER_CREATE);
    ASSERT_EQ(requests.size(), 1u);
    // The reads follow the order on the wire: name, slot 0, an int of 1, class 3, then five stat
    // bytes. Reading them in another order would give wrong values.
    vnet::PacketReader r = requests[0];
    EXPECT_EQ(r.ReadString(), "Newbie");
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_EQ(r.ReadInt(), 1);
    EXPECT_EQ(r.ReadInt(), 3);
    // The same five values that the create test expects in statBonuses for class 3.
    EXPECT_EQ(r.ReadBytes(5), (std::vector<uint8_t>{50, 50, 70, 60, 70}));
}

TEST_F(CharacterFlowTest, BackLeavesTheGameServerAndTheScreensClose) {
    LocalPrefs::Instance().SetLastCharacterName("Hero");
    ReachList("game_characters_select.json");
    select->_btnPrevius->Click();
    // Hiding the screen and dropping the connection are both results of the back button; the wait
    // covers the first and the next check the second.
    ASSERT_TRUE(PumpUntil([&] { return !select->gameObject().activeSelf(); }));
    EXPECT_FALSE(game->HasConnection());
}

// The whole road of a new account: nation, create, select, world.
TEST_F(CharacterFlowTest, NewAccountChoosesANationCreatesACharacterAndEntersTheWorld) {
    StartServer("game_characters_road.json");
    Login();
    ASSERT_TRUE(PumpUntil([&] { return nationSelect->gameObject().activeSelf(); }));
    // The Tolvek button goes with the title "ORC" and nation 1.
    nationSelect->_btnTolvek->SetIsOn(true);
    nationSelect->ConfirmNation();
    ASSERT_NE(BoxTitled("Nation Select - ORC"), nullptr);
    BoxTitled("Nation Select - ORC")->OnConfirmClicked();
    ASSERT_TRUE(PumpUntil([&] { return select->gameObject().activeSelf() && Slot(0).SlotIndex == 0; }));
    EXPECT_EQ(UINationSelectController::bNation, 1);

    select->_elements[0]->_btnCharacterCreate->Click();
    create->_toggleClasses[2]->SetIsOn(true);
    create->_inputField->SetText("Newbie");
    create->RequestCreateCharacter();
    ASSERT_TRUE(PumpUntil([&] { return select->gameObject().activeSelf() && Slot(0).ID > 0; }));
    // An ASSERT because StartOrCreate acts on the selected line; without a character there the
    // rest could not run.
    ASSERT_EQ(select->selectedElement.get(), &Line(0));

    select->StartOrCreate();
    ASSERT_TRUE(PumpUntil([&] { return select->phase() == Phase::Fading; }));
    Advance(4.1f);
    zones.Finish();
    ASSERT_TRUE(PumpUntil([&] { return me->IsInGame; }));
    EXPECT_EQ(me->ZoneID, 21);
    std::vector<uint16_t> road;
    for (const auto& p : server->Received("game")) {
        road.push_back(p.opcode);
    }
    // Comparing the full list of opcodes checks their order and also that no request was sent
    // twice.
    EXPECT_EQ(road, (std::vector<uint16_t>{vnet::Packets::LOGIN, vnet::Packets::NATION_SELECT,
                                           vnet::Packets::CHARACTER_CREATE, vnet::Packets::CHARACTER_SELECT,
                                           vnet::Packets::GAME_START}));
}

}  // namespace
}  // namespace game::testing::characters
