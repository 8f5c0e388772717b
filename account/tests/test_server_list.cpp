// The server list from the login server's rows: grouping, entries, the
// remembered server, the load gauge, and the connect button's attempts.
#include <asio.hpp>

#include "account/login/GameServerLink.h"
#include "account/tests/test_login_fixture.h"
#include "core/prefs/LocalPrefs.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/UiDriver.h"
#include "net/Packets.h"

namespace game::testing {
namespace {

using vnet::Packets;

// Writes a server list packet in the field order the client reads. A negative count stands for the
// real number of rows; any other value is written as given, so a test can announce more rows than
// follow.
vnet::PacketReader ListOf(const std::vector<ServerData>& rows, int32_t count = -1) {
    vnet::PacketWriter w(Packets::SERVER_LIST_NEW);
    w.WriteInt(count < 0 ? static_cast<int32_t>(rows.size()) : count);
    for (const ServerData& row : rows) {
        w.WriteInt(row.ID);
        w.WriteString(row.ServerName);
        w.WriteString(row.ServerIP);
        // The port travels in 16 bits: 40000 is written as -25536, which has the same bit pattern.
        w.WriteShort(static_cast<int16_t>(row.Port));
        w.WriteInt(row.ParentID);
        w.WriteInt(row.FullPercent);
        w.WriteString(row.IconUrl);
    }
    const std::vector<uint8_t> bytes = w.ToArray();
    return vnet::PacketReader(bytes, true);
}

// One group in three rows. Row 7 is the header, with parent -1 and no address; rows 8 and 9 name
// it as their parent. Row 9 has port 0, so it belongs to the group but never becomes an entry.
const std::vector<ServerData> kExampleRows = {
    {7, "A|B", "", 0, -1, 0, ""},
    {8, "A|Eight", "10.0.0.88", 15001, 7, 45, ""},
    {9, "A|Nine", "10.0.0.99", 0, 7, 0, ""},
};

// Build feeds rows through the same packet reading the client uses, and the tests then switch the
// group toggles. Captions reads the group lines and Entries the server entries of the open group.
// The chosen server is kept in static members of UILoginController, and its id also in LocalPrefs.
class ServerListTest : public LoginScreenTest {
protected:
    void Build(const std::vector<ServerData>& rows) {
        auto list = ListOf(rows);
        screen->BuildServerList(list);
        engine.Step(0.05f);
    }
    std::vector<UIServerNameElement*> Entries() const {
        std::vector<UIServerNameElement*> out;
        // The list is static and can hold handles whose objects are gone; those test false and are
        // left out.
        for (const auto& e : UIServerListElement::serverNameElements) {
            if (e) {
                out.push_back(e.get());
            }
        }
        return out;
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (const auto& line : screen->serverListElements) {
            out.push_back(line->_txtServerBaseName->text());
        }
        return out;
    }
};

// Follows one choice through all the places that keep it: the entry, the static selection, the
// stored id and the label.
TEST_F(ServerListTest, HeaderAndRowsMakeOneLineWithOneConnectableEntry) {
    Build(kExampleRows);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(Entries().empty()) << "closed lines show no entries";
    // Switching the toggle on opens the group, which creates its entries and picks the first one.
    screen->serverListElements[0]->Toggle()->SetIsOn(true);
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->CurrentServerData.ID, 8);
    EXPECT_EQ(entries[0]->_txtServerName->text(), "Eight");
    // A load of 45 has started five steps of ten percent, and 5 x 0.09 = 0.45.
    EXPECT_NEAR(entries[0]->_imgFill->fillAmount(), 0.45f, 1e-5f);
    EXPECT_EQ(UILoginController::CurrentSelectedServerData.ID, 8) << "opening a group picks its first entry";
    EXPECT_EQ(LocalPrefs::Instance().GetLastServerId(), 8);
    // The label shows the full name with its bar, while the entry shows only the part after it.
    EXPECT_EQ(screen->_txtLastSelectedServerName->text(), "A|Eight");
}

// Row 21 arrives first and names parent 20, so group 20 is opened before its own header has been
// read. Group 10 follows with the second row, which makes the order "Second", "First" although the
// header of 10 comes before that of 20.
TEST_F(ServerListTest, GroupsFollowTheOrderTheirKeysFirstAppear) {
    Build({
        {21, "Late|Row", "10.0.0.21", 15001, 20, 0, ""},
        {10, "First", "", 0, -1, 0, ""},
        {20, "Second|Header", "", 0, -1, 0, ""},
        {11, "First|One", "10.0.0.11", 15001, 10, 0, ""},
    });
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Second", "First"}));
    std::vector<ServerGroup> groups;
    auto list =
        ListOf({{21, "Late|Row", "10.0.0.21", 15001, 20, 0, ""}, {20, "Second|Header", "", 0, -1, 0, ""}});
    groups = ReadServerGroups(list);
    ASSERT_EQ(groups.size(), 1u);
    // Reading the groups already cuts the name down to the part after the bar.
    EXPECT_EQ(groups[0].Header.ServerName, "Header");
    EXPECT_EQ(groups[0].Servers.size(), 2u) << "the header row is kept among the servers";
}

TEST_F(ServerListTest, RememberedServerIsChosenAndTheFullListHidden) {
    // The remembered id has to be stored before Build, which looks it up while making the lines.
    LocalPrefs::Instance().SetLastServerId(8);
    int toggleHandlerRuns = 0;
    Build(kExampleRows);
    ASSERT_EQ(screen->serverListElements.size(), 1u);
    UIServerListElement* line = screen->serverListElements[0].get();
    // Added after the list is built, so it counts only changes from here on.
    line->Toggle()->onValueChanged.AddListener([&](bool) { ++toggleHandlerRuns; });
    EXPECT_TRUE(line->Toggle()->isOn());
    EXPECT_EQ(toggleHandlerRuns, 0);
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_TRUE(Entries()[0]->Toggle()->isOn());
    EXPECT_EQ(UILoginController::CurrentSelectedServerData.ID, 8);
    EXPECT_EQ(UILoginController::LastSelectedServer.ServerName, "A|Eight");
    EXPECT_EQ(screen->_txtLastSelectedServerName->text(), "A|Eight");
    // With a known server the player sees just the label, and the button brings the full list
    // back.
    EXPECT_FALSE(screen->_allServerListParent->activeSelf());
    screen->_btnToggleAllServerList->Click();
    EXPECT_TRUE(screen->_allServerListParent->activeSelf());
}

TEST_F(ServerListTest, WithoutARememberedServerTheLabelAsksForOne) {
    Build(kExampleRows);
    EXPECT_EQ(screen->_txtLastSelectedServerName->text(), "Select Server");
    EXPECT_TRUE(screen->_allServerListParent->activeSelf());
    // An id of 0 means that no server is chosen.
    EXPECT_EQ(UILoginController::CurrentSelectedServerData.ID, 0);
}

TEST_F(ServerListTest, GaugeRisesPerStartedTenPercent) {
    // The fill is (percent / 10 + 1) x 0.09 with whole-number division: 9 gives one step, 10 gives
    // two, and 100 gives eleven, or 0.99, so the gauge is never quite empty or full in this range.
    const std::pair<int32_t, float> cases[] = {{0, 0.09f},  {9, 0.09f},  {10, 0.18f},
                                               {19, 0.18f}, {45, 0.45f}, {100, 0.99f}};
    for (const auto& [percent, fill] : cases) {
        EXPECT_NEAR(ServerLoadFill(percent), fill, 1e-5f) << percent;
    }
}

TEST_F(ServerListTest, EntriesNeedAPortAndAnAddressOfFourCharacters) {
    // Both conditions are tested at their edges: "a.io" has just four characters and passes, "a.i"
    // has three and fails, and a port must be above zero.
    const std::pair<ServerData, bool> cases[] = {
        {{1, "x", "1.2.3.4", 1, 0, 0, ""}, true},   {{1, "x", "a.io", 15001, 0, 0, ""}, true},
        {{1, "x", "a.i", 15001, 0, 0, ""}, false},  {{1, "x", "1.2.3.4", 0, 0, 0, ""}, false},
        {{1, "x", "1.2.3.4", -5, 0, 0, ""}, false}, {{1, "x", "1.2.3.4", 40000, 0, 0, ""}, true},
    };
    for (const auto& [row, ok] : cases) {
        EXPECT_EQ(row.IsConnectable(), ok) << row.ServerIP << ":" << row.Port;
    }
    // Ports above 32767 survive the 16-bit field.
    auto list = ListOf({{3, "G", "", 0, -1, 0, ""}, {4, "G|High", "127.0.0.1", 40000, 3, 0, ""}});
    // Index 1 is the child row, because the header stays at index 0. Reading the field as signed
    // would give -25536 here.
    EXPECT_EQ(ReadServerGroups(list)[0].Servers[1].Port, 40000);
}

TEST_F(ServerListTest, NamesSplitOnlyAtExactlyOneBar) {
    // Two bars leave the name whole, as does none. With one bar the part after it is shown even
    // when it is empty, as in "A|".
    const std::pair<const char*, const char*> cases[] = {
        {"A|B", "B"}, {"AB", "AB"}, {"A|B|C", "A|B|C"}, {"|B", "B"}, {"A|", ""}};
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(DisplayServerName(name), shown) << name;
    }
}

TEST_F(ServerListTest, OpeningAnotherGroupPicksItsFirstEntry) {
    Build({
        {1, "One", "", 0, -1, 0, ""},
        {2, "One|a", "10.0.0.2", 15001, 1, 0, ""},
        {3, "One|b", "10.0.0.3", 15001, 1, 0, ""},
        {4, "Two", "", 0, -1, 0, ""},
        {5, "Two|c", "10.0.0.5", 15001, 4, 0, ""},
        {6, "Two|d", "10.0.0.6", 15001, 4, 0, ""},
    });
    ASSERT_EQ(screen->serverListElements.size(), 2u);
    screen->serverListElements[0]->Toggle()->SetIsOn(true);
    // Moves the choice off the first entry, from server 2 to server 3, so that the next step shows
    // a real change.
    Entries()[1]->Toggle()->SetIsOn(true);
    EXPECT_EQ(UILoginController::CurrentSelectedServerData.ID, 3);
    // Opening the second group closes the first and picks server 5, the first entry of the new
    // group.
    screen->serverListElements[1]->Toggle()->SetIsOn(true);
    EXPECT_EQ(Entries().size(), 2u) << "only the open group shows entries";
    EXPECT_EQ(UILoginController::CurrentSelectedServerData.ID, 5);
    EXPECT_FALSE(screen->serverListElements[0]->Toggle()->isOn());

    // Closing the only open group removes its entries and clears the choice back to 0.
    screen->serverListElements[1]->Toggle()->SetIsOn(false);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(UILoginController::CurrentSelectedServerData.ID, 0);
    screen->_btnConnect->Click();
    // A box that opened with a delay would show up within this second.
    Advance(1.f);
    EXPECT_TRUE(OpenBoxes().empty()) << "connect with nothing chosen does nothing";
}

TEST_F(ServerListTest, PressingTheChosenEntryKeepsItChosenAndMarked) {
    Build(kExampleRows);
    screen->serverListElements[0]->Toggle()->SetIsOn(true);
    engine.Step(0.05f);
    ASSERT_EQ(Entries().size(), 1u);
    engine::ui::Toggle* toggle = Entries()[0]->Toggle();
    ASSERT_NE(toggle->graphic(), nullptr) << "a player must see which server Connect joins";
    EXPECT_FLOAT_EQ(toggle->graphic()->tint().a, 1.f);

    // What a player does who does not trust the mark: presses the entry once more.
    engine::ui::PointerEventData press;
    // A click normally flips a toggle, which would leave the list open with nothing chosen. The
    // chosen entry has to stay on instead.
    toggle->OnPointerClick(press);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(toggle->graphic()->tint().a, 1.f);
    EXPECT_EQ(UILoginController::CurrentSelectedServerData.ID, 8);
}

TEST_F(ServerListTest, AnOpenGroupsEntriesCanBePressedWithMoreGroupsBelow) {
    engine::ui::EventSystem events{engine};
    engine::ui::UiDriver driver(events);
    Build({
        {1, "One", "", 0, -1, 0, ""},
        {2, "One|a", "10.0.0.2", 15001, 1, 0, ""},
        {3, "One|b", "10.0.0.3", 15001, 1, 0, ""},
        {4, "Two", "", 0, -1, 0, ""},
        {5, "Two|c", "10.0.0.5", 15001, 4, 0, ""},
    });
    // Lets the list finish appearing, since reachability depends on where things are on the
    // screen.
    Advance(1.f);
    screen->serverListElements[0]->Toggle()->SetIsOn(true);
    // Time for the lines to move apart once the entries have been added.
    Advance(0.2f);
    ASSERT_EQ(Entries().size(), 2u);
    for (UIServerNameElement* entry : Entries()) {
        EXPECT_TRUE(driver.IsReachable(entry->gameObject())) << entry->CurrentServerData.ServerName;
    }
    EXPECT_TRUE(driver.IsReachable(screen->serverListElements[1]->Toggle()->gameObject()))
        << "the next group's line moves below the open entries";
}

TEST_F(ServerListTest, ARebuiltListReplacesTheOldLines) {
    Build(kExampleRows);
    screen->serverListElements[0]->Toggle()->SetIsOn(true);
    Build({{30, "New", "", 0, -1, 0, ""}, {31, "New|x", "10.0.0.31", 15001, 30, 0, ""}});
    EXPECT_EQ(Captions(), (std::vector<std::string>{"New"}));
    // The new group starts closed, so an entry found here could only be left over from the old
    // list.
    EXPECT_TRUE(Entries().empty());
}

TEST_F(ServerListTest, ImpossibleRowCountIsDroppedWithALogLine) {
    // A good list is shown first, so there is something a bad packet could wrongly replace.
    Build(kExampleRows);
    engine::ScopedLogCapture log;
    for (int32_t count : {-1, 1000000}) {
        auto list = ListOf(kExampleRows, count);
        screen->BuildServerList(list);
    }
    auto cut = ListOf(kExampleRows, 3);
    std::vector<uint8_t> bytes = cut.GetAllBytes();
    // The count is right this time, but the last row is cut short, so the reader runs out of bytes
    // in the middle of it.
    bytes.resize(bytes.size() - 6);
    vnet::PacketReader truncated(bytes, true);
    screen->BuildServerList(truncated);
    Advance(0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "server list dropped"));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"A"})) << "the list shown stays";
    EXPECT_TRUE(LoginPanelShown());
}

TEST_F(ServerListTest, ListIsReadHalfASecondAfterArrivalFromItsOwnCopy) {
    // The bytes are held here so that the test can overwrite them while the list is still waiting
    // to be read.
    std::vector<uint8_t> bytes = ListOf(kExampleRows).GetAllBytes();
    {
        vnet::PacketReader reader(bytes, true);
        screen->ReceiveServerList(reader);
    }
    std::fill(bytes.begin(), bytes.end(), 0xEE);  // the caller's buffer is reused
    // At 0.4 seconds nothing may have been built yet; the next step brings the total to 0.6, past
    // the half second.
    Advance(0.4f);
    EXPECT_TRUE(screen->serverListElements.empty());
    Advance(0.2f);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"A"}));
    // Leaves time for the change from the login panel to the list.
    Advance(0.5f);
    EXPECT_TRUE(ServerListShown());
    EXPECT_FALSE(screen->_loginPanel->gameObject().activeSelf());
}

TEST_F(ServerListTest, FailingServerGetsOneProbeSeriesAndFourConnectAttempts) {
    asio::io_context io;
    // Port 0 lets the system choose a free port. Closing the acceptor again leaves an address
    // where nothing listens, so connections to it are refused.
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    const uint16_t port = acceptor.local_endpoint().port();
    acceptor.close();
    Build({{1, "G", "", 0, -1, 0, ""}, {2, "G|dead", "127.0.0.1", port, 1, 0, ""}});
    screen->serverListElements[0]->Toggle()->SetIsOn(true);

    engine::ScopedLogCapture log;
    screen->_btnConnect->Click();
    engine.Step(0.05f);
    EXPECT_EQ(OpenBoxes("Connecting...").size(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return !OpenBoxes("Connection Failed").empty(); }));
    int probes = 0;
    int connects = 0;
    for (const auto& line : log.Lines()) {
        // rfind with position 0 tests whether the line starts with the text. The two prefixes
        // differ after "Connecting", so a line counts as a probe or as a connect, never as both.
        probes += line.text.rfind("Connecting...", 0) == 0 ? 1 : 0;
        connects += line.text.rfind("Connecting - ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(probes, LoginClientController::CHALLANGE_COUNT);
    EXPECT_EQ(connects, 4);
    Advance(0.5f);
    EXPECT_TRUE(OpenBoxes("Connecting...").empty());
    const auto failed = OpenBoxes("Connection Failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].title, "-");
    EXPECT_EQ(failed[0].type, MessageBoxType::Ok);
    EXPECT_TRUE(ServerListShown()) << "the list stays for another try";
}

// A game server that takes connections and never answers the probes: the
// frames go on while the probes wait, the "Connecting..." box stays up, and
// the connect follows them.
TEST_F(ServerListTest, SilentServerKeepsTheConnectingBoxUpWhileFramesGoOn) {
    asio::io_context io;
    // Listening is enough: the system completes the connections it never accepts.
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    const uint16_t port = acceptor.local_endpoint().port();
    // Two probes are enough to show the waiting and keep the test short.
    LoginClientController::CHALLANGE_COUNT = 2;
    Build({{1, "G", "", 0, -1, 0, ""}, {2, "G|silent", "127.0.0.1", port, 1, 0, ""}});
    screen->serverListElements[0]->Toggle()->SetIsOn(true);

    engine::ScopedLogCapture log;
    screen->_btnConnect->Click();
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("Connecting...127.0.0.1"); }));
    engine.Step(0.05f);
    // A probe has been logged but no connect yet, while a frame could still be stepped: the probes
    // wait without holding up the game.
    EXPECT_FALSE(log.Contains("Connecting - ")) << "the frame waited for the probes";
    EXPECT_EQ(OpenBoxes("Connecting...").size(), 1u);
    // The unanswered probes do not stop the attempt; the real connection is still made after them.
    ASSERT_TRUE(PumpUntil([&] { return GameServerLink::HasConnection(); }));
    EXPECT_TRUE(log.Contains("-> State:False"));
    EXPECT_EQ(OpenBoxes("Connecting...").size(), 1u) << "the box waits for the game server's reply";
    EXPECT_TRUE(OpenBoxes("Connection Failed").empty());
}

TEST_F(ServerListTest, SecondConnectPressReplacesThePendingAttemptAndItsBox) {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    const uint16_t port = acceptor.local_endpoint().port();
    // Closed at once, so that each connection to this port fails.
    acceptor.close();
    LoginClientController::CHALLANGE_COUNT = 1;
    Build({{1, "G", "", 0, -1, 0, ""}, {2, "G|dead", "127.0.0.1", port, 1, 0, ""}});
    screen->serverListElements[0]->Toggle()->SetIsOn(true);

    engine::ScopedLogCapture log;
    screen->_btnConnect->Click();
    // Short enough that the first attempt is still pending at the second press.
    Advance(0.2f);
    screen->_btnConnect->Click();
    Advance(0.1f);
    EXPECT_EQ(OpenBoxes("Connecting...").size(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return !OpenBoxes("Connection Failed").empty(); }));
    Advance(0.5f);
    int connects = 0;
    for (const auto& line : log.Lines()) {
        connects += line.text.rfind("Connecting - ", 0) == 0 ? 1 : 0;
    }
    // Four and not eight: only the second press runs its full series, and the first attempt ends
    // without a failure box of its own.
    EXPECT_EQ(connects, 4);
    EXPECT_EQ(OpenBoxes("Connection Failed").size(), 1u);
}

TEST_F(ServerListTest, BackButtonReturnsToTheLoginPanel) {
    Build(kExampleRows);
    // The list has to be fully shown and the login panel gone before the way back can be tested.
    Advance(0.5f);
    EXPECT_FALSE(screen->_loginPanel->gameObject().activeSelf());
    screen->_btnBackFromServerList->Click();
    Advance(0.5f);
    EXPECT_FALSE(ServerListShown());
    EXPECT_TRUE(LoginPanelShown());
}

}  // namespace
}  // namespace game::testing
