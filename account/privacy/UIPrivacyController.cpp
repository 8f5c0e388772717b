/*
 * Holds back a step until the player has agreed to the privacy policy, and remembers that
 * agreement in the engine settings. The patcher calls the consent gate, which passes its step to
 * CheckPrivacy; that runs it at once or parks it in pendingAction and shows the panel, and Agree
 * stores the consent and releases it.
 */
#include "account/privacy/UIPrivacyController.h"

#include "boot/patcher/VPatcherController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace game {

bool UIPrivacyController::HasAgreed() {
    return engine::Settings::Default().GetInt(kPrivacyAgreeKey, 0) == 1;
}

std::string UIPrivacyController::PanelText(const std::string& policyUrl) {
    return "Please read our <u><color=yellow><link=\"" + policyUrl +
           "\">Privacy policy</link></color></u>.\r\n" + "Agree to all terms and policies before continuing.";
}

void UIPrivacyController::InstallConsentGate() {
    VPatcherController::SetConsentGate([](std::function<void()> step) {
        // Looked up on each call rather than captured, so the gate follows whichever panel exists
        // at that moment.
        UIPrivacyController* panel = instance();
        if (panel == nullptr) {
            engine::Log::Error(
                "No privacy consent panel in the scene; the step waiting for consent does not run");
            return;
        }
        panel->CheckPrivacy(std::move(step));
    });
}

void UIPrivacyController::InitializeInstance() {
    InstallConsentGate();
}

void UIPrivacyController::Start() {
    if (!wired_ && _btnAgree) {
        engine::Handle<UIPrivacyController> self(this);
        engine::ui::WireClick(_btnAgree, self, &UIPrivacyController::Agree);
        wired_ = true;
    }
    if (_txtPrivacy)
        _txtPrivacy->SetText(PanelText(PrivacyPolicyUrl));
}

void UIPrivacyController::OnEnable() {
    if (HasAgreed())
        gameObject().SetActive(false);
}

void UIPrivacyController::CheckPrivacy(Action step) {
    if (HasAgreed()) {
        if (step)
            step();
        return;
    }
    pendingAction = std::move(step);
    gameObject().SetActive(true);
}

void UIPrivacyController::Agree() {
    engine::Settings& settings = engine::Settings::Default();
    settings.SetInt(kPrivacyAgreeKey, 1);
    // Consent must survive a crash right after it was given.
    settings.Save();
    gameObject().SetActive(false);
    // Taken out first, so the controller no longer holds the step while it runs; the explicit null
    // is needed because a moved-from std::function has an unspecified value.
    Action step = std::move(pendingAction);
    pendingAction = nullptr;
    if (step)
        step();
}

}  // namespace game
