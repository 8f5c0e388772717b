/*
 * Builds the consent panel from layout helpers, hands its label and button to the controller and
 * connects the controller to the patcher.
 */
#include "account/privacy/PrivacyLayout.h"

#include "account/privacy/UIPrivacyController.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace game {

void BuildPrivacyPanel(engine::GameObject& root) {
    using namespace engine::ui;
    root.SetActive(false);
    // In front of the start screen, behind the message boxes.
    MakeCanvas(root, 40);
    AddImage(root, palette::kDim);
    engine::GameObject* panel = MakePanel(root, "Panel", {760.f, 360.f}, {}, theme::Panel());
    auto* controller = root.AddComponent<UIPrivacyController>();
    controller->_txtPrivacy =
        MakeLabel(*panel, "txtPrivacy", {700.f, 220.f}, {0.f, 50.f}, 22.f, theme::Text());
    controller->_btnAgree = MakeButton(*panel, "btnAgree", "Agree", {220.f, 60.f}, {0.f, -120.f},
                                       theme::Button(theme::Action::Main));
    // Done here as well as in InitializeInstance, so the patcher finds the gate from the moment
    // the panel is built, even while it is still hidden.
    UIPrivacyController::InstallConsentGate();
}

}  // namespace game
