// The friends panel: pages of the list, colours by status, the request's
// throttle and time-out, selection and what the buttons send, and the timed
// friend request box.
#include <string>
#include <vector>

#include "core/testing/OpenMessageBoxes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "social/friends/UIFriendsController.h"
#include "social/tests/ChatFixture.h"
#include "world/units/LocalPlayerServices.h"
#include "world/units/Npc.h"

namespace game::testing {
namespace {

using vnet::FRIEND_OPCODES;

// Builds a friends panel with five rows, feeds it server lists and requests, presses its buttons
// and compares the rows, the info lines and the packets sent. Lists built by FriendList go
// straight into game->HandlePacket, so the display tests run without a server; tests that look at
// sent packets call StartServer first and pump until the packet arrives. The selection is held
// twice, as a row in SelectedFriendLineElement and as a socket id in the static
// LastSelectedSocketID. The static one outlives a panel, so SetUp resets it before building.
class FriendsTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        UIFriendsController::LastSelectedSocketID = -1;
        // Five rows make the page size that the paging cases count on.
        panel = Build<UIFriendsController>("Friends", [](engine::GameObject& r) { BuildFriendsPanel(r, 5); });
        EXPECT_FALSE(panel->gameObject().activeSelf()) << "hidden until opened";
        panel->Open();
        // The panel asks for the list only while this flag is set; the throttle test clears it to
        // show that.
        me->IsInGame = true;
    }

    // A FRIEND_LIST of `count` friends named F0, F1, ... with the given statuses in turn.
    void FriendList(int count, const std::vector<uint8_t>& statuses = {1}) {
        vnet::PacketWriter w(vnet::Packets::FRIEND);
        w.WriteObject(FRIEND_OPCODES::FRIEND_LIST);
        w.WriteObject(int32_t{count});
        for (int i = 0; i < count; ++i) {
            // Key and socket id differ on purpose, so a button that sends the wrong one is caught:
            // friend 1 has key 501 and socket 101. Each third friend, from F2 on, gets socket -1,
            // which stands for a friend without a connection.
            w.WriteObject(int32_t{500 + i});
            w.WriteObject(int32_t{i % 3 == 2 ? -1 : 100 + i});
            w.WriteObject("F" + std::to_string(i));
            // Statuses repeat when there are more friends than values, so the default gives
            // everyone 1. The vector must not be empty, because its size is the divisor.
            w.WriteObject(statuses[static_cast<std::size_t>(i) % statuses.size()]);
        }
        vnet::PacketReader reader(w.ToArray(), true);
        game->HandlePacket(reader);
    }
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        for (const auto& row : panel->_friendLineElements) {
            // Inactive rows are skipped, so a part-filled page gives a shorter list: 12 friends on
            // five rows leave two names on page 3.
            if (row->gameObject().activeSelf()) {
                names.push_back(row->_txtName->text());
            }
        }
        return names;
    }
    UIFriendLineElement* Row(std::size_t i) const { return panel->_friendLineElements[i].get(); }
    // Sub-opcode 0 is the request for the list. Counting the requests lets the throttle test see
    // one too many as well as one missing.
    std::size_t ListRequests() const { return Sent(vnet::Packets::FRIEND, 0).size(); }

    UIFriendsController* panel = nullptr;
};

TEST_F(FriendsTest, TheListIsShownAPageAtATimeWithoutAnEmptyLastPage) {
    struct Case {
        int friends;
        std::vector<std::vector<std::string>> pages;
    } const cases[] = {
        {12, {{"F0", "F1", "F2", "F3", "F4"}, {"F5", "F6", "F7", "F8", "F9"}, {"F10", "F11"}}},
        {10, {{"F0", "F1", "F2", "F3", "F4"}, {"F5", "F6", "F7", "F8", "F9"}}},
        {3, {{"F0", "F1", "F2"}}},
        {0, {{}}},
    };
    // The cases share one panel, so each must leave it on page 1 for the next. Ten friends fill
    // exactly two pages and must not open a third, while no friends still count as one page
    // without names.
    for (const Case& c : cases) {
        FriendList(c.friends);
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            EXPECT_EQ(panel->_txtPage->text(), std::to_string(p + 1)) << c.friends;
            EXPECT_EQ(ShownNames(), c.pages[p]) << c.friends << " page " << p + 1;
            // This is also pressed on the last page, where the page number has to stay as it is.
            panel->_btnUp->onClick.Invoke();
        }
        EXPECT_EQ(panel->_txtPage->text(), std::to_string(c.pages.size())) << "the last page stays";
        // One press for each page and one more runs past the first page: three pages get four
        // presses where two would do.
        for (std::size_t p = 0; p < c.pages.size() + 1; ++p) {
            panel->_btnDown->onClick.Invoke();
        }
        EXPECT_EQ(panel->_txtPage->text(), "1");
    }
}

TEST_F(FriendsTest, NamesAreColouredByTheirStatus) {
    FriendList(4, {0, 1, 2, 7});
    // Statuses 0, 1 and 2 have their own colours; the unknown 7 falls back to the offline one.
    const engine::Color expected[] = {panel->_offlineColor, panel->_onlineColor, panel->_partyColor,
                                      panel->_offlineColor};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Row(i)->_txtName->color(), expected[i]) << i;
    }
}

TEST_F(FriendsTest, TheListIsAskedForAtMostEveryFiveSecondsAndOnlyInTheGame) {
    StartServer();
    me->IsInGame = false;
    // Refused outside the game, and the refusal must not start the five seconds, or the request
    // two lines below would be held back too.
    panel->RequestFriendList();
    me->IsInGame = true;
    panel->RequestFriendList();
    // Comes right after a request that went out, so the throttle swallows it and the server still
    // counts one.
    panel->_btnRefresh->onClick.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return ListRequests() == 1; }));
    EXPECT_FALSE(panel->_btnRefresh->interactable()) << "waits for the list";
    FriendList(2);
    EXPECT_TRUE(panel->_btnRefresh->interactable());
    Advance(UIFriendsController::kRefreshSeconds + 0.1f, 0.5f);
    panel->_btnRefresh->onClick.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return ListRequests() == 2; }));
    // No list answers the second request this time. Once the reply time has passed the button
    // works again and an info line tells the player, but the request is not repeated.
    Advance(static_cast<float>(UIFriendsController::kReplySeconds) + 0.5f, 0.5f);
    EXPECT_TRUE(panel->_btnRefresh->interactable());
    EXPECT_EQ(InfoLines().back(), UIFriendsController::kNoListLine);
    EXPECT_EQ(ListRequests(), 2u);
}

TEST_F(FriendsTest, TheButtonsActOnTheSelectedFriendOnly) {
    StartServer();
    FriendList(3);
    // Nothing is selected yet, so these presses must send nothing; the counts of one delete and
    // one invitation further down would show a stray packet.
    panel->_btnPrivate->onClick.Invoke();
    panel->_btnParty->onClick.Invoke();
    panel->_btnDelete->onClick.Invoke();

    Row(1)->_selectToggle->SetIsOn(true);
    EXPECT_EQ(UIFriendsController::LastSelectedSocketID, 101);
    panel->_btnPrivate->onClick.Invoke();
    panel->_btnParty->onClick.Invoke();
    panel->_btnDelete->onClick.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return Sent(vnet::Packets::FRIEND, 3).size() == 1; }));
    ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_WHISPER) && WaitSent(vnet::Packets::PARTY));
    vnet::PacketReader remove = Sent(vnet::Packets::FRIEND, 3)[0];
    // The first int is the sub-opcode and is read only to reach the id behind it.
    remove.ReadInt();
    EXPECT_EQ(remove.ReadInt(), 501) << "the entry's key";
    vnet::PacketReader invite = Sent(vnet::Packets::PARTY)[0];
    invite.ReadInt();
    EXPECT_EQ(invite.ReadInt(), 101);

    // F2 has socket -1, so the row is selected but the party button has nobody to invite.
    Row(2)->_selectToggle->SetIsOn(true);
    EXPECT_EQ(UIFriendsController::LastSelectedSocketID, -1);
    panel->_btnParty->onClick.Invoke();
    // The selection has already moved to row 2. Clearing it whenever some toggle goes off would
    // lose it here.
    Row(1)->_selectToggle->SetIsOn(false);
    EXPECT_EQ(panel->SelectedFriendLineElement.get(), Row(2)) << "another row's toggle keeps the selection";
    FriendList(3);
    EXPECT_EQ(panel->SelectedFriendLineElement.get(), nullptr) << "a new list clears it";
    EXPECT_EQ(UIFriendsController::LastSelectedSocketID, -1) << "kept after the list";
    // Leaves time for a wrong invitation to reach the server before the count is taken.
    Advance(0.3f);
    EXPECT_EQ(Sent(vnet::Packets::PARTY).size(), 1u) << "no invitation for a friend without a socket";
}

TEST_F(FriendsTest, TheTargetedPlayerIsAddedAndNothingElse) {
    StartServer();
    // Pressed without a target first, then with an Npc. The wolf has a socket id of its own, so
    // the id alone must not be enough to send a request.
    panel->_btnRegister->onClick.Invoke();
    auto* wolf = engine::GameObject::Create("Wolf")->AddComponent<Npc>();
    wolf->SocketID = 9001;
    units->Register(wolf);
    me->SetSelectedTarget(wolf);
    panel->_btnRegister->onClick.Invoke();
    me->SetSelectedTarget(AddPlayer(3001, "Aria", 1));
    panel->_btnRegister->onClick.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return Sent(vnet::Packets::FRIEND, 1).size() == 1; }));
    Advance(0.3f);
    EXPECT_EQ(Sent(vnet::Packets::FRIEND, 1).size(), 1u);
    vnet::PacketReader add = Sent(vnet::Packets::FRIEND, 1)[0];
    add.ReadInt();
    EXPECT_EQ(add.ReadInt(), 3001);
}

TEST_F(FriendsTest, AFriendRequestIsAnsweredByItsButtonsOrRefusedAfterThirtySeconds) {
    StartServer();
    enum class Answer { Ok, Cancel, Wait };
    const Answer answers[] = {Answer::Ok, Answer::Cancel, Answer::Wait};
    for (Answer a : answers) {
        // The key is handed back in the answer so the server can match it; the name is only for
        // the message.
        Receive(vnet::Packets::FRIEND, FRIEND_OPCODES::FRIEND_ADD, std::string("key-7"), std::string("Kurt"));
        auto boxes = OpenMessageBoxes(engine);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->_txtTittle->text(), "Friend Invite");
        EXPECT_EQ(boxes[0]->_txtMessage->text(), "Are you sure Accept friend request Kurt");
        if (a == Answer::Ok) {
            boxes[0]->OnOkClicked();
        } else if (a == Answer::Cancel) {
            boxes[0]->OnCancelClicked();
        } else {
            // At 29 s the box must still be open. The 1.5 s below bring it to 30.5 s, past the
            // limit, and in the other two cases they give the pressed box time to close.
            Advance(29.f, 0.5f);
            EXPECT_EQ(OpenMessageBoxes(engine).size(), 1u);
        }
        Advance(1.5f, 0.5f);
        EXPECT_TRUE(OpenMessageBoxes(engine).empty());
    }
    // Each of the three requests gets one answer, and running out of time sends the same refusal
    // as the cancel button.
    ASSERT_TRUE(PumpUntil([&] { return Sent(vnet::Packets::FRIEND, 2).size() == 3; }));
    std::vector<std::pair<std::string, bool>> results;
    for (vnet::PacketReader r : Sent(vnet::Packets::FRIEND, 2)) {
        r.ReadInt();
        const std::string key = r.ReadString();
        results.emplace_back(key, r.ReadBool());
    }
    EXPECT_EQ(results, (std::vector<std::pair<std::string, bool>>{
                           {"key-7", true}, {"key-7", false}, {"key-7", false}}));
}

TEST_F(FriendsTest, IsFriendComparesNamesExactlyAndACutListChangesNothing) {
    EXPECT_FALSE(panel->IsFriend("F0"));
    FriendList(2);
    EXPECT_TRUE(panel->IsFriend("F1"));
    EXPECT_TRUE(LocalPlayerServices::IsFriend("F1")) << "the name plates ask";
    EXPECT_FALSE(panel->IsFriend("f1"));
    vnet::PacketWriter w(vnet::Packets::FRIEND);
    w.WriteObject(FRIEND_OPCODES::FRIEND_LIST);
    // The packet claims a million friends but holds a single int after the count, so reading fails
    // inside the first entry. The old list may be replaced only once the new one has been read
    // whole.
    w.WriteObject(int32_t{1000000});
    w.WriteObject(int32_t{1});
    vnet::PacketReader reader(w.ToArray(), true);
    EXPECT_THROW(panel->ReceivedFriendPackets(reader), std::exception);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"F0", "F1"}));
}

}  // namespace
}  // namespace game::testing
