// The clan panel: its member list and pages, the online count and war-point totals, what a
// cut, negative or overlong list does, the rows' colours and names, the refresh throttle and
// time-out, the rank-dependent boxes of the action buttons, the timed invitation, the upgrade
// offer and button, and the donation list.
#include <string>
#include <vector>

#include "core/testing/OpenMessageBoxes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/RichText.h"
#include "social/clan/ClanWindows.h"
#include "social/clan/UIClanDonatedUserListPanelController.h"
#include "social/clan/UIClanPanelController.h"
#include "social/friends/UIFriendsController.h"
#include "social/tests/ChatFixture.h"

namespace game::testing {
namespace {

using vnet::CLAN_OPCODES;

// Exercises the clan panel by sending it packets and clicking its buttons, then reads its rows,
// message boxes and the packets that went out. Member and Members make records whose user id, name
// and level follow from their index (5000 + i, "Mi", 10 + i), so a row or packet can be traced
// back to its record. ListPayload turns them into bytes, and List delivers these through the
// game's handler. The fixture makes the local player the leader of a grade 6 clan before the
// windows are built. Tests that expect requests start the server first, and most waits are passed
// by advancing time.
ClanMemberData Member(int32_t i, int32_t socketId = -1, uint8_t fame = 3, uint8_t bClass = 1,
                      int32_t donated = 0) {
    ClanMemberData m;
    m.UserID = 5000 + i;
    m.SocketID = socketId;
    m.strUserID = "M" + std::to_string(i);
    m.bLevel = static_cast<uint8_t>(10 + i);
    m.bClass = bClass;
    m.bFame = fame;
    m.DonatedLoyalty = donated;
    return m;
}

// Even indexes are online with socket id 100 + i, and odd ones are offline with -1.
std::vector<ClanMemberData> Members(int n) {
    std::vector<ClanMemberData> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(Member(i, i % 2 == 0 ? 100 + i : -1));
    }
    return out;
}

// The two totals come after the member records, so a reader finds them only if it steps over every
// record exactly. The optional count replaces the real one, which allows a header that does not
// match its records.
std::vector<uint8_t> ListPayload(const std::vector<ClanMemberData>& members, int32_t maximum = 24,
                                 int32_t donated = 0, int32_t used = 0,
                                 std::optional<int32_t> count = std::nullopt) {
    vnet::PacketWriter w(vnet::Packets::CLAN);
    w.WriteObject(CLAN_OPCODES::CLAN_USER_LIST);
    w.WriteObject(count.value_or(static_cast<int32_t>(members.size())));
    w.WriteObject(maximum);
    for (const ClanMemberData& m : members) {
        w.WriteObject(m.UserID);
        w.WriteObject(m.SocketID);
        w.WriteObject(m.strUserID);
        w.WriteObject(m.strMemo);
        w.WriteObject(m.bLevel);
        w.WriteObject(m.bClass);
        w.WriteObject(m.bFame);
        w.WriteObject(m.DonatedLoyalty);
    }
    w.WriteObject(donated);
    w.WriteObject(used);
    return w.ToArray();
}

class ClanPanelTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        // This is static and survives from one test to the next, so it is reset before the panel
        // can use it.
        UIFriendsController::LastSelectedSocketID = -1;
        me->IsInClan = true;
        me->ClanID = 77;
        me->ClanName = "Keepers";
        me->ClanGrade = 6;
        me->Fame = 1;
        // Built as the game screen builds it: the fields are set before the windows wake.
        engine::Templates::Instantiate([](engine::GameObject& root) { BuildClanWindows(root); }, canvas,
                                       "Clan");
        panel = UIClanPanelController::instance();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->gameObject().activeSelf()) << "hidden until opened";
        // The own info's clan, as entering the game applies it.
        panel->SetUserClanData(*me);
    }

    void List(const std::vector<ClanMemberData>& members, int32_t maximum = 24, int32_t donated = 0,
              int32_t used = 0) {
        vnet::PacketReader reader(ListPayload(members, maximum, donated, used), true);
        game->HandlePacket(reader);
    }
    // Row objects are kept and switched off when unused, so inactive ones are left out here.
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        for (const auto& row : panel->_memberElements) {
            if (row->gameObject().activeSelf()) {
                names.push_back(row->_txtName->text());
            }
        }
        return names;
    }
    // Turning the row off first makes turning it on a real change, so the selection runs even if
    // the row was already on.
    void Select(std::size_t row) {
        panel->_memberElements[row]->_toggle->SetIsOn(false);
        panel->_memberElements[row]->_toggle->SetIsOn(true);
    }
    std::vector<std::string> BoxTitles() const {
        std::vector<std::string> titles;
        for (UIMessageBox* box : OpenMessageBoxes(engine)) {
            titles.push_back(box->_txtTittle->text());
        }
        return titles;
    }
    // Returns the last open box, or null when there is none; tests that click on it must know that
    // one is open.
    UIMessageBox* Box() const {
        auto boxes = OpenMessageBoxes(engine);
        return boxes.empty() ? nullptr : boxes.back();
    }
    // Destroys the boxes without answering them, then lets time pass so that they are gone before
    // the next check.
    void CloseBoxes() {
        for (UIMessageBox* box : OpenMessageBoxes(engine)) {
            box->Destroy();
        }
        Advance(0.4f);
    }
    // Counts everything sent since the server started, so later steps in a test expect 2 where the
    // first expected 1.
    std::size_t SentClan(CLAN_OPCODES sub) const {
        return Sent(vnet::Packets::CLAN, static_cast<int32_t>(sub)).size();
    }

    UIClanPanelController* panel = nullptr;
};

TEST_F(ClanPanelTest, MembersAreShownNineAPageWithoutAnEmptyLastPage) {
    struct Case {
        int members;
        std::vector<std::size_t> pageSizes;
    } const cases[] = {{10, {9, 1}}, {9, {9}}, {19, {9, 9, 1}}, {1, {1}}, {0, {0}}};
    // Nine members fill one page exactly and must not open an empty second one, while ten need
    // two. An empty clan still has page 1, without rows.
    for (const Case& c : cases) {
        List(Members(c.members));
        for (std::size_t p = 0; p < c.pageSizes.size(); ++p) {
            EXPECT_EQ(panel->_txtPage->text(), std::to_string(p + 1)) << c.members;
            ASSERT_EQ(ShownNames().size(), c.pageSizes[p]) << c.members << " page " << p + 1;
            if (c.pageSizes[p] > 0) {
                EXPECT_EQ(ShownNames().front(), "M" + std::to_string(p * 9)) << "the server's order";
            }
            // One click is made for each page, so the final click tries to go past the last page.
            panel->_btnNextPage->onClick.Invoke();
        }
        EXPECT_EQ(panel->_txtPage->text(), std::to_string(c.pageSizes.size())) << "the last page stays";
        // This loop clicks back once more than there are pages, which is enough to run into the
        // first page: with two pages it clicks three times.
        for (std::size_t p = 0; p <= c.pageSizes.size(); ++p) {
            panel->_btnPreviousPage->onClick.Invoke();
        }
        EXPECT_EQ(panel->_txtPage->text(), "1") << "the first page stays";
    }
}

TEST_F(ClanPanelTest, TheListCountsWhoIsOnlineAndReadsTheTotalsAfterTheMembers) {
    // Of five members, those with indexes 0, 2 and 4 are online, which gives 3.
    List(Members(5), 30, 47300, 20000);
    EXPECT_EQ(panel->_txtTotalOnlineMembers->text(), "3");
    EXPECT_EQ(panel->_txtNumberOfMembers->text(), "5/30");
    EXPECT_EQ(panel->TotalDonatedLoyalty, 47300);
    EXPECT_EQ(panel->TotalUsedLoyalty, 20000);
}

TEST_F(ClanPanelTest, ACutOrNegativeListChangesNothingAndAnOverlongOneKeepsItsTotalsInPlace) {
    List(Members(3), 24, 10, 5);
    struct Case {
        const char* what;
        std::vector<uint8_t> payload;
    };
    std::vector<uint8_t> cut = ListPayload(Members(4), 24, 99, 99);
    // Ten bytes are more than the two int32 totals take, so the cut reaches into the last member's
    // record.
    cut.resize(cut.size() - 10);
    const Case cases[] = {
        {"cut short", cut},
        {"negative count", ListPayload({}, 24, 99, 99, -2)},
    };
    for (const Case& c : cases) {
        vnet::PacketReader reader(c.payload, true);
        // The three members and the total of the earlier list must survive both failures, so
        // nothing may be stored until the whole packet has been read. A count of -2 is refused as
        // an error and not treated as an empty list.
        EXPECT_THROW(panel->ReceiveClanPackets(reader), std::exception) << c.what;
        EXPECT_EQ(ShownNames(), (std::vector<std::string>{"M0", "M1", "M2"})) << c.what;
        EXPECT_EQ(panel->TotalDonatedLoyalty, 10) << c.what;
    }
    const int32_t surplus = UIClanPanelController::kMaxMembers + 3;
    // The panel keeps kMaxMembers records but must still read the three beyond them. Stopping
    // early would take bytes of the next member for the totals.
    List(Members(surplus), 24, 1234, 56);
    EXPECT_EQ(panel->members.size(), static_cast<std::size_t>(UIClanPanelController::kMaxMembers));
    EXPECT_EQ(panel->TotalDonatedLoyalty, 1234)
        << "the records past the limit were read, not left in the way";
    EXPECT_EQ(panel->TotalUsedLoyalty, 56);
}

// Socket id 0 counts as online, so the test for offline is -1 and not zero. Fame values without a
// rank of their own, here 0 and 7, get the same name as 3, and class 9 gets the name for an
// unknown class.
TEST_F(ClanPanelTest, RowsNameRanksAndClassesAndShowWhoIsOnlineInGreen) {
    struct Case {
        uint8_t fame;
        uint8_t bClass;
        int32_t socketId;
        std::string rank;
        std::string job;
        engine::Color color;
    } const cases[] = {
        {1, 1, 5, "Leader", "Warrior", {0.f, 1.f, 0.f, 1.f}},
        {2, 2, -1, "Asist", "Rogue", {1.f, 1.f, 1.f, 1.f}},
        {3, 3, 0, "Traine", "Mage", {0.f, 1.f, 0.f, 1.f}},
        {7, 4, -1, "Traine", "Priest", {1.f, 1.f, 1.f, 1.f}},
        {0, 9, -1, "Traine", "Unkown", {1.f, 1.f, 1.f, 1.f}},
    };
    std::vector<ClanMemberData> members;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        members.push_back(Member(static_cast<int32_t>(i), cases[i].socketId, cases[i].fame, cases[i].bClass));
    }
    List(members);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const UIClanMemberElement& row = *panel->_memberElements[i];
        EXPECT_EQ(row._txtRank->text(), cases[i].rank) << i;
        EXPECT_EQ(row._txtJob->text(), cases[i].job) << i;
        EXPECT_EQ(row._txtLevel->text(), std::to_string(10 + i)) << i;
        for (const auto* text : {&row._txtName, &row._txtLevel, &row._txtRank, &row._txtJob}) {
            EXPECT_EQ((*text)->color(), cases[i].color) << i;
        }
    }
}

TEST_F(ClanPanelTest, TheListIsAskedForOnOpeningAtMostEveryFiveSecondsAndGivenUpAfterItsTimeOut) {
    StartServer();
    panel->Open();
    ASSERT_TRUE(WaitSent(vnet::Packets::CLAN));
    EXPECT_FALSE(panel->_btnRefresh->interactable()) << "waiting for the list";
    // Both ways of asking are tried while the first request is still open; neither may send
    // another.
    panel->_btnRefresh->onClick.Invoke();
    panel->Refresh();
    Advance(UIClanPanelController::kReplySeconds + 0.5f, 0.5f);
    EXPECT_EQ(SentClan(CLAN_OPCODES::CLAN_USER_LIST), 1u);
    EXPECT_TRUE(panel->_btnRefresh->interactable());
    EXPECT_EQ(InfoLines().back(), UIClanPanelController::kNoListLine);
    // This click sends because the time spent waiting for the time-out also covers the pause
    // required between requests.
    panel->_btnRefresh->onClick.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return SentClan(CLAN_OPCODES::CLAN_USER_LIST) == 2; }));
    List(Members(2));
    EXPECT_TRUE(panel->_btnRefresh->interactable()) << "the list ends the wait";

    me->IsInClan = false;
    // Waiting out the pause rules it out as the reason for silence, so what stops the request is
    // that the player has no clan.
    Advance(UIClanPanelController::kRefreshSeconds + 0.5f, 0.5f);
    panel->Refresh();
    Advance(0.3f);
    EXPECT_EQ(SentClan(CLAN_OPCODES::CLAN_USER_LIST), 2u) << "outside a clan nothing is asked";
}

// For a leader the button acts on the selected row: the own row destroys the clan, an assistant is
// downgraded, a trainee is kicked, and without a selection nothing opens. Other ranks are offered
// to leave, with or without a selected row. Destroying and leaving share one opcode and differ in
// the title of the box.
TEST_F(ClanPanelTest, TheBanButtonOffersWhatTheRankAndTheSelectionAllow) {
    StartServer();
    panel->Open();
    // Row 0 is the local player, row 1 an assistant, row 2 a trainee.
    const std::vector<ClanMemberData> members = {Member(0, 1, 1), Member(1, 101, 2), Member(2, 102, 3)};
    struct Case {
        uint8_t localFame;
        int row;  // -1: nothing selected
        const char* title;
        std::optional<CLAN_OPCODES> sent;
        std::optional<int32_t> userId;
    } const cases[] = {
        {1, 0, UIClanPanelController::kDestroyTitle, CLAN_OPCODES::LEAVE, 5000},
        {1, 1, UIClanPanelController::kDowngradeTitle, CLAN_OPCODES::DOWNGRADE, 5001},
        {1, 2, UIClanPanelController::kKickTitle, CLAN_OPCODES::KICK, 5002},
        {1, -1, nullptr, std::nullopt, std::nullopt},
        {2, 1, UIClanPanelController::kLeaveTitle, CLAN_OPCODES::LEAVE, std::nullopt},
        {3, -1, UIClanPanelController::kLeaveTitle, CLAN_OPCODES::LEAVE, std::nullopt},
    };
    // The request made on opening must arrive before the count is taken; otherwise it could pass
    // for the first row's action.
    ASSERT_TRUE(WaitSent(vnet::Packets::CLAN)) << "the list asked for on opening";
    std::size_t sentBefore = Sent(vnet::Packets::CLAN).size();
    for (const Case& c : cases) {
        me->Fame = c.localFame;
        // Sending the list again clears the selection of the previous row. Without it, the row
        // that selects nobody would still have the trainee selected and open the kick box.
        List(members);
        if (c.row >= 0) {
            Select(static_cast<std::size_t>(c.row));
        }
        panel->_btnBan->onClick.Invoke();
        if (c.title == nullptr) {
            EXPECT_TRUE(BoxTitles().empty());
            continue;
        }
        ASSERT_EQ(BoxTitles(), (std::vector<std::string>{c.title})) << c.title;
        Box()->_btnOK->onClick.Invoke();
        ASSERT_TRUE(PumpUntil([&] { return Sent(vnet::Packets::CLAN).size() > sentBefore; })) << c.title;
        auto sent = Sent(vnet::Packets::CLAN);
        sentBefore = sent.size();
        // Sent returns the whole log, so the newest packet is at its end. The opcode is read
        // first, then the user id where one is expected.
        vnet::PacketReader& last = sent.back();
        EXPECT_EQ(last.ReadInt(), static_cast<int32_t>(*c.sent)) << c.title;
        if (c.userId) {
            EXPECT_EQ(last.ReadInt(), *c.userId) << c.title;
        }

        CloseBoxes();
    }
}

// The next rank depends on the member's fame: 2 is offered leader and 3 is offered assistant.
// Member 3 is already a leader, member 4 has a fame outside these ranks, and row 0 is the player
// himself, so these open no box.
TEST_F(ClanPanelTest, PromotionOffersTheNextRankOnlyToAssistantsAndTraineesAndWaitsFiveSeconds) {
    StartServer();
    panel->Open();
    const std::vector<ClanMemberData> members = {Member(0, 1, 1), Member(1, 101, 2), Member(2, 102, 3),
                                                 Member(3, 103, 1), Member(4, 104, 4)};
    struct Case {
        int row;
        const char* ending;  // none: no box
    } const cases[] = {{1, " to LEADER?"}, {2, " to assistant?"}, {3, nullptr}, {4, nullptr}, {0, nullptr}};
    List(members);
    for (const Case& c : cases) {
        Select(static_cast<std::size_t>(c.row));
        panel->_btnAppoint->onClick.Invoke();
        UIMessageBox* box = Box();
        if (c.ending == nullptr) {
            EXPECT_EQ(box, nullptr) << c.row;
            continue;
        }
        ASSERT_NE(box, nullptr) << c.row;
        EXPECT_EQ(engine::ui::StripRichText(box->_txtMessage->text()),
                  "Are you sure promote M" + std::to_string(c.row) + c.ending);
        // The box is closed without confirming, so no promotion is sent and the five-second wait
        // does not start between rows.
        CloseBoxes();
    }
    Select(2);
    panel->_btnAppoint->onClick.Invoke();
    Box()->_btnOK->onClick.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return SentClan(CLAN_OPCODES::PROMOTE) == 1; }));
    auto sent = Sent(vnet::Packets::CLAN, static_cast<int32_t>(CLAN_OPCODES::PROMOTE));
    sent[0].ReadInt();
    EXPECT_EQ(sent[0].ReadInt(), 5002);
    EXPECT_EQ(sent[0].ReadByte(), 2) << "a trainee becomes an assistant";
    CloseBoxes();
    panel->_btnAppoint->onClick.Invoke();
    EXPECT_EQ(Box(), nullptr) << "within five seconds of a promotion";
    Advance(UIClanPanelController::kPromoteSeconds, 0.5f);
    panel->_btnAppoint->onClick.Invoke();
    EXPECT_NE(Box(), nullptr);
    // The box from the previous click is still open, so this click must not add a second one.
    panel->_btnAppoint->onClick.Invoke();
    Advance(0.4f);
    EXPECT_EQ(OpenMessageBoxes(engine).size(), 1u) << "one promotion box at a time";
}

TEST_F(ClanPanelTest, OfflineMembersCannotBeInvitedOrWhisperedAndOnlineOnesAreRemembered) {
    StartServer();
    panel->Open();
    List({Member(0, -1), Member(1, 101)});
    // Selecting an offline member leaves the remembered socket id at -1, so neither of the next
    // two buttons has anyone to address.
    Select(0);
    EXPECT_EQ(UIFriendsController::LastSelectedSocketID, -1);
    panel->_btnJoin->onClick.Invoke();
    panel->_btnPrivate->onClick.Invoke();
    Select(1);
    EXPECT_EQ(UIFriendsController::LastSelectedSocketID, 101);
    EXPECT_EQ(panel->SelectedMemberElement.get(), panel->_memberElements[1].get());
    panel->_btnJoin->onClick.Invoke();
    ASSERT_TRUE(WaitSent(vnet::Packets::PARTY));
    auto party = Sent(vnet::Packets::PARTY);
    // A request for the offline member would have been sent first and made this count 2.
    ASSERT_EQ(party.size(), 1u) << "only the online member";
    party[0].ReadInt();
    EXPECT_EQ(party[0].ReadInt(), 101);
    panel->_memberElements[0]->_toggle->SetIsOn(false);
    EXPECT_EQ(panel->SelectedMemberElement.get(), panel->_memberElements[1].get())
        << "turning off another row keeps the selection";
}

// The second invitation takes the place of the first, so one box is left and it names the later
// clan. Letting it run out counts as a refusal and sends false; the single answer shows that the
// replaced invitation sends none of its own.
TEST_F(ClanPanelTest, AnInvitationIsATimedBoxReplacedByTheNextAndRefusedWhenItRunsOut) {
    StartServer();
    Receive(vnet::Packets::CLAN, CLAN_OPCODES::JOIN, std::string("<b>Old</b>"));
    Receive(vnet::Packets::CLAN, CLAN_OPCODES::JOIN, std::string("Wolves"));
    Advance(0.4f);
    ASSERT_EQ(BoxTitles(), (std::vector<std::string>{UIClanPanelController::kJoinTitle}));
    EXPECT_EQ(Box()->_txtMessage->text(), "Are you want join Wolves clan?");
    Advance(static_cast<float>(UIClanPanelController::kInviteSeconds) + 0.5f, 0.5f);
    ASSERT_TRUE(PumpUntil([&] { return SentClan(CLAN_OPCODES::JOIN_RESULT) == 1; }));
    auto sent = Sent(vnet::Packets::CLAN, static_cast<int32_t>(CLAN_OPCODES::JOIN_RESULT));
    sent[0].ReadInt();
    EXPECT_FALSE(sent[0].ReadBool());
    EXPECT_TRUE(BoxTitles().empty());
}

// Grades 4 and 5 mark the lower edge, and 8, 9 and 10 show that 9 is a single gap and not an upper
// limit.
TEST_F(ClanPanelTest, TheUpgradeButtonShowsForGradesAboveFourButNine) {
    const std::pair<int32_t, bool> cases[] = {{1, false}, {4, false}, {5, true},
                                              {8, true},  {9, false}, {10, true}};
    for (const auto& [grade, shown] : cases) {
        me->ClanGrade = grade;
        panel->SetUserClanData(*me);
        EXPECT_EQ(panel->_btnUpgradeClan->gameObject().activeSelf(), shown) << grade;
        EXPECT_EQ(panel->_txtGrade->text(), panel->GetClanGradeData(grade).GradeName);
    }
}

TEST_F(ClanPanelTest, AnUpgradeOfferNamesTheGradeAndItsCostAndAnUnknownGradeIsDropped) {
    StartServer();
    panel->Open();
    panel->_btnUpgradeClan->onClick.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return SentClan(CLAN_OPCODES::UPGRADE) == 1; }));
    EXPECT_FALSE(panel->_btnUpgradeClan->interactable());
    // Grade 42 is not in the grade data, so there is no name to show and no box opens. The packet
    // still counts as the answer and unlocks the button.
    Receive(vnet::Packets::CLAN, CLAN_OPCODES::UPGRADE, int32_t{42}, int32_t{100});
    Advance(0.4f);
    EXPECT_TRUE(BoxTitles().empty()) << "no such grade";
    EXPECT_TRUE(panel->_btnUpgradeClan->interactable()) << "the answer ends the wait";
    Receive(vnet::Packets::CLAN, CLAN_OPCODES::UPGRADE, int32_t{7}, int32_t{25000});
    // A second offer replaces the box of the first, so the cost shown must be 1,250,000 and not
    // 25,000.
    Receive(vnet::Packets::CLAN, CLAN_OPCODES::UPGRADE, int32_t{7}, int32_t{1250000});
    Advance(0.4f);
    ASSERT_EQ(BoxTitles(), (std::vector<std::string>{UIClanPanelController::kUpgradeTitle}));
    EXPECT_EQ(Box()->_txtMessage->text(), "Do you want to upgrade to \"" +
                                              panel->GetClanGradeData(7).GradeName +
                                              "\" by using 1,250,000 Clan War Points?");
    Box()->_btnOK->onClick.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return SentClan(CLAN_OPCODES::UPGRADE) == 2; }));
    auto sent = Sent(vnet::Packets::CLAN, static_cast<int32_t>(CLAN_OPCODES::UPGRADE));
    // Asking for an offer and accepting it use the same opcode, so the acceptance is the second
    // packet; after the opcode it carries a 1.
    sent[1].ReadInt();
    EXPECT_EQ(sent[1].ReadInt(), 1);

    panel->_btnUpgradeClan->onClick.Invoke();
    Advance(static_cast<float>(UIClanPanelController::kReplySeconds) + 0.5f, 0.5f);
    EXPECT_TRUE(panel->_btnUpgradeClan->interactable());
    EXPECT_EQ(InfoLines().back(), UIClanPanelController::kNoOfferLine);
    // The wait is started again and cut short by closing the panel, well before its time-out, so
    // reopening must find the button usable.
    panel->_btnUpgradeClan->onClick.Invoke();
    panel->Close();
    panel->Open();
    EXPECT_TRUE(panel->_btnUpgradeClan->interactable()) << "closing the panel gives the wait up";
}

TEST_F(ClanPanelTest, DonationsListTheTotalsThenTheMembersHighestFirstReusingLines) {
    // The four donations add up to the total of 11,200. With 12,000 used, the available points are
    // 11,200 - 12,000 = -800, which is shown as negative and not raised to 0. M0 and M2 both gave
    // 500 and must keep the order of the list.
    List({Member(0, -1, 3, 1, 500), Member(1, -1, 3, 1, 9000), Member(2, -1, 3, 1, 500),
          Member(3, -1, 3, 1, 1200)},
         24, 11200, 12000);
    panel->_btnDonatedList->onClick.Invoke();
    auto* list = UIClanDonatedUserListPanelController::instance();
    ASSERT_TRUE(list->gameObject().activeSelf());
    // Skips lines that are switched off, since the window keeps them for later use.
    const auto shown = [&] {
        std::vector<std::string> out;
        for (const auto& line : list->lines) {
            if (line->gameObject().activeSelf()) {
                out.push_back(line->_txtName->text() + " " + line->_txtDonatedLoyalty->text());
            }
        }
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"Total Donated War Point 11,200",
                                                 "Total Used War Point 12,000", "Available War Points -800",
                                                 "M1 9,000", "M3 1,200", "M0 500", "M2 500"}));
    List({Member(7, -1, 3, 1, 3)});
    panel->_btnDonatedList->onClick.Invoke();
    // Three totals and one member make 4 visible lines; the other 3 of the earlier 7 are hidden
    // but kept.
    EXPECT_EQ(shown().size(), 4u);
    EXPECT_EQ(list->lines.size(), 7u) << "lines are reused, none made while free ones remain";
    list->_btnOK->onClick.Invoke();
    EXPECT_FALSE(list->gameObject().activeSelf());
}

// A list is shown first so that there are rows and counts to clear. The player's clan name and
// grade are still set, so the panel has to go by the flag to show its placeholders.
TEST_F(ClanPanelTest, OutsideAClanThePanelShowsItsNoClanState) {
    List(Members(3));
    me->IsInClan = false;
    panel->SetUserClanData(*me);
    EXPECT_EQ(panel->_txtGrade->text(), "No Grade");
    EXPECT_EQ(panel->_txtClanName->text(), "No Name");
    EXPECT_EQ(panel->_txtNumberOfMembers->text(), "0/0");
    EXPECT_TRUE(ShownNames().empty());
    EXPECT_TRUE(panel->_noClanInline->activeSelf());
    EXPECT_FALSE(panel->_clanInline->activeSelf());
    EXPECT_EQ(panel->_imgClanSymbol->sprite(), panel->_unkownGradeData.GradeIcon);
}

}  // namespace
}  // namespace game::testing
