/*
 * Keeps the sign-in listeners, answers for a platform without the service and for a scripted one,
 * and holds the one installed service. Callbacks run synchronously inside these calls, and a
 * sign-in outcome is raised to the listeners before the caller's done runs.
 */
#include "platform/signin/PlayerAuthentication.h"

#include <vector>

#include "engine/Log.h"

namespace platform {

namespace {
std::unique_ptr<IPlayerAuthentication>& Slot() {
    static std::unique_ptr<IPlayerAuthentication> service = std::make_unique<NoPlayerAuthentication>();
    return service;
}
}  // namespace

int IPlayerAuthentication::AddSignedInListener(Listener listener) {
    const int id = nextId_++;
    signedIn_.emplace(id, std::move(listener));
    return id;
}

int IPlayerAuthentication::AddSignInFailedListener(Listener listener) {
    const int id = nextId_++;
    signInFailed_.emplace(id, std::move(listener));
    return id;
}

void IPlayerAuthentication::RemoveListener(int id) {
    // Both Add methods draw from nextId_, so an id is in at most one map and the other erase does
    // nothing.
    signedIn_.erase(id);
    signInFailed_.erase(id);
}

void IPlayerAuthentication::Raise(const std::map<int, Listener>& listeners) {
    // A listener may subscribe or unsubscribe while the event runs.
    std::vector<Listener> copy;
    for (const auto& entry : listeners) {
        copy.push_back(entry.second);
    }
    // A listener removed during the event still runs this time, and one added waits for the next.
    // The map orders by id, so listeners run in the order they were added.
    for (const Listener& listener : copy) {
        if (listener) {
            listener();
        }
    }
}

void IPlayerAuthentication::RaiseSignedIn() {
    Raise(signedIn_);
}
void IPlayerAuthentication::RaiseSignInFailed() {
    Raise(signInFailed_);
}

void NoPlayerAuthentication::Initialize(Done done) {
    engine::Log::Warning("PlayerAuthentication: this platform has no player authentication service");
    if (done) {
        done(false);
    }
}

void NoPlayerAuthentication::SignInAnonymously(Done done) {
    engine::Log::Warning("PlayerAuthentication: this platform has no player authentication service");
    if (done) {
        done(false);
    }
}

void ScriptedPlayerAuthentication::Initialize(Done done) {
    ++initializeCalls_;
    initialized_ = script_.initializeOk;
    if (!initialized_) {
        engine::Log::Warning("PlayerAuthentication: initialisation failed");
    }
    if (done) {
        done(initialized_);
    }
}

void ScriptedPlayerAuthentication::SignInAnonymously(Done done) {
    ++signInCalls_;
    if (!script_.signInCallOk) {
        engine::Log::Warning("PlayerAuthentication: the anonymous sign-in call failed");
        if (done) {
            done(false);
        }
        return;
    }
    // Set before the event, so a listener already sees the new IsSignedIn, PlayerId and
    // AccessToken.
    signedIn_ = script_.signInSucceeds;
    if (signedIn_) {
        RaiseSignedIn();
    } else {
        RaiseSignInFailed();
    }
    if (done) {
        // With signInSucceeds false the listeners hear the failure, yet done still gets true.
        done(true);
    }
}

std::unique_ptr<IPlayerAuthentication> PlayerAuthentication::Install(
    std::unique_ptr<IPlayerAuthentication> service) {
    std::unique_ptr<IPlayerAuthentication> previous = std::move(Slot());
    // The slot must not hold null, because Current dereferences it unchecked.
    Slot() = service ? std::move(service) : std::make_unique<NoPlayerAuthentication>();
    return previous;
}

IPlayerAuthentication& PlayerAuthentication::Current() {
    return *Slot();
}

}  // namespace platform
