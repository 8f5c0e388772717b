/*
 * Checks how AddressResolver treats numeric addresses, names and bad ports, and that a lookup that
 * hangs ends at its deadline. The hang is staged by swapping the resolver's lookup function for
 * one that blocks until it is released. The last test takes the same hang through
 * CClient::Connect, to see that the connect time-out covers the name lookup too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "LoopbackHelpers.h"
#include "net/socket/AddressResolver.h"
#include "net/socket/CClient.h"

using namespace vnet;
using namespace std::chrono_literals;
using tcp = asio::ip::tcp;

namespace {

std::chrono::steady_clock::time_point In(std::chrono::milliseconds ms) {
    return std::chrono::steady_clock::now() + ms;
}

// A name lookup that answers only when released, like one whose name server
// never replies.
struct HangingLookup {
    HangingLookup() {
        // The lookup captures the shared state and not this object, so a lookup still blocked when
        // the test ends keeps a valid mutex and condition variable.
        previous = AddressResolver::SetLookup([state = state](const std::string&, int) {
            std::unique_lock lock(state->mutex);
            state->cv.wait(lock, [&] { return state->released; });
            return AddressResolver::Result{{}, "released"};
        });
    }
    ~HangingLookup() {
        // The previous lookup goes back in before the blocked one is released, so later calls do
        // not reach the hanging version.
        AddressResolver::SetLookup(previous);
        std::lock_guard lock(state->mutex);
        state->released = true;
        state->cv.notify_all();
    }
    struct State {
        std::mutex mutex;
        std::condition_variable cv;
        bool released = false;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    AddressResolver::Lookup previous;
};

TEST(AddressResolver, NumericAddressesStandAndEveryOtherTextIsLookedUp) {
    struct Case {
        std::string address;
        int port;
        bool found;
        std::string first;  // the first endpoint's address, when found
        std::string error;
    };
    const Case cases[] = {
        {"127.0.0.1", 19100, true, "127.0.0.1", ""},
        {"::1", 19100, true, "::1", ""},
        // Neither holds a lower-case c, n, i or k; both are looked up all the same.
        {"LOCALHOST", 19100, true, "", ""},
        {"localhost", 19100, true, "", ""},
        {"", 19100, false, "", "no address"},
        {"127.0.0.1", 0, false, "", "port out of range"},
        {"127.0.0.1", 70000, false, "", "port out of range"},
        {"no-such-host.invalid", 19100, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const auto r = AddressResolver::Resolve(c.address, c.port, In(5s));
        EXPECT_EQ(!r.endpoints.empty(), c.found) << r.error;
        if (!c.first.empty() && !r.endpoints.empty()) {
            EXPECT_EQ(r.endpoints.front().address().to_string(), c.first);
        }
        if (c.found) {
            for (const auto& ep : r.endpoints) {
                EXPECT_EQ(ep.port(), c.port);
            }
            if (c.address == "LOCALHOST" || c.address == "localhost") {
                // A system may give the IPv4 or the IPv6 loopback address first, or just one of
                // them, so one loopback endpoint anywhere in the list is enough.
                const bool loopback =
                    std::any_of(r.endpoints.begin(), r.endpoints.end(),
                                [](const tcp::endpoint& ep) { return ep.address().is_loopback(); });
                EXPECT_TRUE(loopback);
            }
        } else {
            EXPECT_FALSE(r.error.empty());
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        }
    }
}

TEST(AddressResolver, ALookupThatNeverAnswersEndsAtTheDeadline) {
    HangingLookup hanging;
    const auto start = std::chrono::steady_clock::now();
    const auto r = AddressResolver::Resolve("play.example.org", 19100, In(100ms));
    // The lower bound shows that the call waited for its deadline and did not fail early for
    // another reason.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
    EXPECT_TRUE(r.endpoints.empty());
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
    // A numeric address needs no lookup at all.
    EXPECT_EQ(AddressResolver::Resolve("127.0.0.1", 19100, In(100ms)).endpoints.size(), 1u);
}

TEST(AddressResolver, AConnectWhoseLookupHangsFailsWithinItsTimeOut) {
    vnet::testing::LogCapture logs;
    HangingLookup hanging;
    // The time-out is static, so it is saved here and restored before the checks.
    const int saved = CClient::ConnectTimeoutMS;
    CClient::ConnectTimeoutMS = 150;
    auto client = std::make_shared<CClient>();
    // Starts as true, so the later check for false also proves that the callback ran, and that it
    // ran before Connect returned.
    bool reported = true;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client->Connect("play.example.org", 19100, [&](bool ok) { reported = ok; }));
    const auto took = std::chrono::steady_clock::now() - start;
    CClient::ConnectTimeoutMS = saved;
    EXPECT_FALSE(reported);
    EXPECT_GE(took, 150ms);
    EXPECT_TRUE(logs.Contains("name lookup of play.example.org timed out"));
}

}  // namespace
