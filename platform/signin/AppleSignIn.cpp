/*
 * Answers a sign-in request from a script and keeps the factory that makes sign-in clients. SignIn
 * only stores the request and its callbacks; the next Update runs one of them. The factory is
 * built on first use, and replacing it affects only clients created afterwards.
 */
#include "platform/signin/AppleSignIn.h"

#include "engine/Log.h"

namespace platform {

namespace {
AppleSignIn::Factory DefaultFactory() {
    return [] { return std::make_unique<ScriptedAppleSignInClient>(ScriptedAppleSignInClient::Script{}); };
}

AppleSignIn::Factory& Slot() {
    static AppleSignIn::Factory factory = DefaultFactory();
    return factory;
}
}  // namespace

void ScriptedAppleSignInClient::SignIn(const AppleSignInRequest& request, Success onSuccess,
                                       Failure onError) {
    lastRequest_ = request;
    onSuccess_ = std::move(onSuccess);
    onError_ = std::move(onError);
    pending_ = true;
}

void ScriptedAppleSignInClient::Update() {
    if (!pending_) {
        return;
    }
    // Cleared before a callback runs, so a callback that calls SignIn again leaves its new request
    // pending for the next Update.
    pending_ = false;
    // Moved out first: an action may destroy this client.
    Success success = std::move(onSuccess_);
    Failure failure = std::move(onError_);
    if (script_.succeeds) {
        if (success) {
            success(script_.credential);
        }
    } else {
        engine::Log::Warning("AppleSignIn: the request ended with an error - " + script_.error);
        if (failure) {
            failure(script_.error);
        }
    }
}

AppleSignIn::Factory AppleSignIn::InstallFactory(Factory factory) {
    Factory previous = std::move(Slot());
    Slot() = factory ? std::move(factory) : DefaultFactory();
    return previous;
}

std::unique_ptr<IAppleSignInClient> AppleSignIn::CreateClient() {
    return Slot()();
}

}  // namespace platform
