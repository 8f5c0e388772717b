// Anonymous player authentication: initialise, sign a player in without an
// account of the game's own, and read the player id and an access token.
// The access token is a credential: callers send it, never log or keep it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class IPlayerAuthentication {
public:
    using Done = std::function<void(bool ok)>;
    using Listener = std::function<void()>;

    virtual ~IPlayerAuthentication() = default;

    // Whether this platform has such a service at all; the login screen offers
    // the anonymous sign-in only where it does.
    virtual bool IsAvailable() const { return true; }
    virtual bool IsInitialized() const = 0;
    // `done` runs once, on the main thread, when initialisation ends.
    virtual void Initialize(Done done) = 0;
    virtual bool IsSignedIn() const = 0;
    // Starts an anonymous sign-in; the outcome raises SignedIn or SignInFailed,
    // then `done` runs with whether the call itself went through.
    virtual void SignInAnonymously(Done done) = 0;
    virtual std::string PlayerId() const = 0;
    virtual std::string AccessToken() const = 0;

    // Subscriptions live until removed; the ids are never reused.
    int AddSignedInListener(Listener listener);
    int AddSignInFailedListener(Listener listener);
    void RemoveListener(int id);

protected:
    void RaiseSignedIn();
    void RaiseSignInFailed();

private:
    static void Raise(const std::map<int, Listener>& listeners);
    int nextId_ = 1;
    std::map<int, Listener> signedIn_;
    std::map<int, Listener> signInFailed_;
};

// The desktop build's: the platform has no such service. Nothing initialises
// and nobody is ever signed in.
class NoPlayerAuthentication final : public IPlayerAuthentication {
public:
    bool IsAvailable() const override { return false; }
    bool IsInitialized() const override { return false; }
    void Initialize(Done done) override;
    bool IsSignedIn() const override { return false; }
    void SignInAnonymously(Done done) override;
    std::string PlayerId() const override { return {}; }
    std::string AccessToken() const override { return {}; }
};

// The test service: answers at once with the scripted outcome.
class ScriptedPlayerAuthentication final : public IPlayerAuthentication {
public:
    struct Script {
        bool initializeOk = true;
        bool signInCallOk = true;  // false: the call itself fails, no event
        bool signInSucceeds = true;
        std::string playerId = "local-player";
        std::string accessToken = "local-access-token";
    };

    ScriptedPlayerAuthentication() = default;
    explicit ScriptedPlayerAuthentication(Script script) : script_(std::move(script)) {}

    Script& script() { return script_; }
    int initializeCalls() const { return initializeCalls_; }
    int signInCalls() const { return signInCalls_; }
    void SignOut() { signedIn_ = false; }

    bool IsInitialized() const override { return initialized_; }
    void Initialize(Done done) override;
    bool IsSignedIn() const override { return signedIn_; }
    void SignInAnonymously(Done done) override;
    std::string PlayerId() const override { return signedIn_ ? script_.playerId : std::string(); }
    std::string AccessToken() const override { return signedIn_ ? script_.accessToken : std::string(); }

private:
    Script script_;
    bool initialized_ = false;
    bool signedIn_ = false;
    int initializeCalls_ = 0;
    int signInCalls_ = 0;
};

class PlayerAuthentication {
public:
    // Replaces the service (null restores the platform's none); returns the previous one.
    static std::unique_ptr<IPlayerAuthentication> Install(std::unique_ptr<IPlayerAuthentication> service);
    static IPlayerAuthentication& Current();
};

}  // namespace platform
