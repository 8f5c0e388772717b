// The privacy consent panel: before the client downloads content or sends
// device identifiers for the first time, the player agrees to the privacy
// policy once per installation. The step waiting for consent runs at once
// when consent exists, otherwise when the player presses Agree.
#pragma once

#include <functional>
#include <string>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class UIPrivacyController : public Singleton<UIPrivacyController> {
public:
    using Action = std::function<void()>;

    // Stored setting (engine settings, not the local prefs); 1 means agreed.
    static constexpr const char* kPrivacyAgreeKey = "PrivacyAgree";
    // Deployment setting: the privacy-policy page of the product's web site.
    static inline std::string PrivacyPolicyUrl = "https://www.example.org/privacy-policy";

    engine::Handle<engine::ui::Button> _btnAgree;
    engine::Handle<engine::ui::Text> _txtPrivacy;
    Action pendingAction;

    // Runs `step` now when consent exists; otherwise shows the panel and keeps
    // `step` (replacing an earlier one) until Agree.
    void CheckPrivacy(Action step);
    void Agree();

    static bool HasAgreed();
    // The panel's rich text for a policy address.
    static std::string PanelText(const std::string& policyUrl);

    // Makes the patcher ask this panel (found in the loaded scenes, inactive
    // ones included) before it downloads; without a panel the road waits.
    static void InstallConsentGate();

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void Start() override;

private:
    bool wired_ = false;
};

}  // namespace game
