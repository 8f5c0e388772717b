// The scripted sign-in services: events, listener lifetimes, and the Apple
// request answered only through its per-frame update.
#include <gtest/gtest.h>

#include <memory>

#include "platform/signin/AppleSignIn.h"
#include "platform/signin/PlayerAuthentication.h"

namespace platform {
namespace {

TEST(PlayerAuthenticationTest, OutcomesRaiseTheirEventOnce) {
    struct Case {
        bool callOk;
        bool succeeds;
        int signedIn;
        int failed;
        bool doneOk;
    };
    // The callback reports whether the call went through, the events report the outcome. In the
    // second row the sign-in fails after an accepted call, so the callback gets true and the
    // failed event is raised. In the third the call itself is refused, so the callback gets false
    // and neither event is raised.
    const Case cases[] = {{true, true, 1, 0, true}, {true, false, 0, 1, true}, {false, true, 0, 0, false}};
    for (const Case& c : cases) {
        ScriptedPlayerAuthentication auth({true, c.callOk, c.succeeds, "id", "token"});
        int signedIn = 0;
        int failed = 0;
        auth.AddSignedInListener([&] { ++signedIn; });
        auth.AddSignInFailedListener([&] { ++failed; });
        bool done = false;
        bool doneOk = false;
        auth.SignInAnonymously([&](bool ok) {
            done = true;
            doneOk = ok;
        });
        EXPECT_TRUE(done);
        EXPECT_EQ(doneOk, c.doneOk);
        EXPECT_EQ(signedIn, c.signedIn);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(auth.IsSignedIn(), c.signedIn == 1);
        EXPECT_EQ(auth.PlayerId(), c.signedIn == 1 ? "id" : "");
        EXPECT_EQ(auth.AccessToken(), c.signedIn == 1 ? "token" : "");
    }
}

TEST(PlayerAuthenticationTest, RemovedListenersAreNotCalledEvenFromInsideAnEvent) {
    ScriptedPlayerAuthentication auth;
    int first = 0;
    int second = 0;
    // Declared ahead of the first listener, which captures it by reference; the real id is filled
    // in below, before an event can read it.
    int secondId = 0;
    const int firstId = auth.AddSignedInListener([&] {
        ++first;
        auth.RemoveListener(secondId);
    });
    secondId = auth.AddSignedInListener([&] { ++second; });
    EXPECT_NE(firstId, secondId);
    auth.SignInAnonymously({});
    auth.SignInAnonymously({});
    EXPECT_EQ(first, 2);
    // Whether the event in progress still reaches a listener removed during it is left open, so 0
    // and 1 both pass. Later events must skip it.
    EXPECT_LE(second, 1);
    auth.RemoveListener(firstId);
    auth.SignInAnonymously({});
    EXPECT_EQ(first, 2);
}

TEST(PlayerAuthenticationTest, InstallReturnsThePreviousServiceAndNullRestoresOne) {
    auto mine = std::make_unique<ScriptedPlayerAuthentication>();
    // Ownership moves into Install on the next line, so the plain pointer is kept to compare
    // identities.
    IPlayerAuthentication* raw = mine.get();
    std::unique_ptr<IPlayerAuthentication> previous = PlayerAuthentication::Install(std::move(mine));
    EXPECT_EQ(&PlayerAuthentication::Current(), raw);
    std::unique_ptr<IPlayerAuthentication> back = PlayerAuthentication::Install(nullptr);
    EXPECT_EQ(back.get(), raw);
    EXPECT_NE(&PlayerAuthentication::Current(), raw);
    // What is left is the platform's none: no sign-in can start, nobody is signed in.
    IPlayerAuthentication& none = PlayerAuthentication::Current();
    EXPECT_FALSE(none.IsAvailable());
    int outcomes = 0;
    // A false answer adds 1 and a true one 100, so a total of 2 means two refusals and nothing
    // else.
    none.Initialize([&](bool ok) { outcomes += ok ? 100 : 1; });
    none.SignInAnonymously([&](bool ok) { outcomes += ok ? 100 : 1; });
    EXPECT_EQ(outcomes, 2);
    EXPECT_FALSE(none.IsInitialized());
    EXPECT_FALSE(none.IsSignedIn());
    EXPECT_TRUE(none.PlayerId().empty());
    // The current service is shared by the whole process, so the one found at the start goes back
    // for the tests that follow.
    PlayerAuthentication::Install(std::move(previous));
}

TEST(AppleSignInTest, TheAnswerArrivesAtTheNextUpdateOnly) {
    for (const bool succeeds : {true, false}) {
        ScriptedAppleSignInClient::Script script;
        script.succeeds = succeeds;
        auto client = std::make_unique<ScriptedAppleSignInClient>(script);
        int successes = 0;
        int errors = 0;
        client->SignIn(
            AppleSignInRequest{},
            [&](const AppleCredential& c) { successes += c.userId == "local-apple-user"; },
            [&](const std::string&) { ++errors; });
        EXPECT_EQ(successes + errors, 0);
        ASSERT_TRUE(client->lastRequest().has_value());
        // An untouched request asks for both the email and the full name.
        EXPECT_TRUE(client->lastRequest()->email);
        EXPECT_TRUE(client->lastRequest()->fullName);
        client->Update();
        // The second update must deliver nothing more, which keeps the counts below at 1.
        client->Update();
        EXPECT_EQ(successes, succeeds ? 1 : 0);
        EXPECT_EQ(errors, succeeds ? 0 : 1);
    }
}

}  // namespace
}  // namespace platform
