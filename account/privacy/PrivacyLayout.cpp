#include "account/privacy/PrivacyLayout.h"

#include "account/privacy/UIPrivacyController.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace game {

namespace {

using engine::Color;

const Color kDim{0.f, 0.f, 0.f, 0.6f};
const Color kPanel{0.08f, 0.09f, 0.12f, 0.97f};
const Color kButton{0.55f, 0.38f, 0.16f, 1.f};
const Color kInk{0.95f, 0.93f, 0.88f, 1.f};

const engine::ui::TextStyle kLabel{.color = kInk, .raycastTarget = false};
const engine::ui::ButtonStyle kPress{.background = kButton, .captionSize = 22.f, .caption = kLabel};

}  // namespace

void BuildPrivacyPanel(engine::GameObject& root) {
    using namespace engine::ui;
    root.SetActive(false);
    // In front of the start screen, behind the message boxes.
    MakeCanvas(root, 40);
    AddImage(root, kDim);
    engine::GameObject* panel = MakeChild(root, "Panel", {760.f, 360.f});
    AddImage(*panel, kPanel);
    auto* controller = root.AddComponent<UIPrivacyController>();
    controller->_txtPrivacy = MakeLabel(*panel, "txtPrivacy", {700.f, 220.f}, {0.f, 50.f}, 22.f, kLabel);
    controller->_btnAgree = MakeButton(*panel, "btnAgree", "Agree", {220.f, 60.f}, {0.f, -120.f}, kPress);
    UIPrivacyController::InstallConsentGate();
}

}  // namespace game
