// Sign in with Apple: one request for the full name and the e-mail address,
// answered with a credential or an error. While a request is pending the
// client's Update must run once per frame. The identity token is a
// credential: it is sent, never logged or kept.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AppleCredential {
    std::string userId;
    std::optional<std::string> email;
    std::vector<std::uint8_t> identityToken;
};

struct AppleSignInRequest {
    bool fullName = true;
    bool email = true;
};

class IAppleSignInClient {
public:
    using Success = std::function<void(const AppleCredential&)>;
    using Failure = std::function<void(const std::string& error)>;

    virtual ~IAppleSignInClient() = default;
    virtual void SignIn(const AppleSignInRequest& request, Success onSuccess, Failure onError) = 0;
    // Delivers what the platform has answered since the last call.
    virtual void Update() = 0;
};

// The desktop and test client: the scripted answer arrives at the first
// Update after the request.
class ScriptedAppleSignInClient final : public IAppleSignInClient {
public:
    struct Script {
        bool succeeds = true;
        AppleCredential credential{
            "local-apple-user", std::string("player@example.com"), {'l', 'o', 'c', 'a', 'l', '-', 'i', 'd'}};
        std::string error = "cancelled";
    };

    explicit ScriptedAppleSignInClient(Script script) : script_(std::move(script)) {}

    void SignIn(const AppleSignInRequest& request, Success onSuccess, Failure onError) override;
    void Update() override;

    const std::optional<AppleSignInRequest>& lastRequest() const { return lastRequest_; }

private:
    Script script_;
    std::optional<AppleSignInRequest> lastRequest_;
    Success onSuccess_;
    Failure onError_;
    bool pending_ = false;
};

class AppleSignIn {
public:
    using Factory = std::function<std::unique_ptr<IAppleSignInClient>()>;

    // Replaces the factory (empty restores the scripted default); returns the previous one.
    static Factory InstallFactory(Factory factory);
    static std::unique_ptr<IAppleSignInClient> CreateClient();
};

}  // namespace platform
