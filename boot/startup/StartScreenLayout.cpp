#include "boot/startup/StartScreenLayout.h"

#include "boot/startup/UICheckAPKUpdate.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::AddImage;
using engine::ui::MakeButton;
using engine::ui::MakeCanvas;
using engine::ui::MakeChild;
using engine::ui::MakeLabel;
using engine::ui::MakeStretchedChild;

const Color kBackground{0.06f, 0.07f, 0.10f, 1.f};
const Color kPanel{0.11f, 0.12f, 0.15f, 0.97f};
const Color kButton{0.24f, 0.36f, 0.55f, 1.f};
const Color kStart{0.20f, 0.55f, 0.30f, 1.f};
const Color kBarBack{0.15f, 0.15f, 0.18f, 1.f};
const Color kBarFill{0.35f, 0.65f, 0.95f, 1.f};
const Color kText{0.93f, 0.93f, 0.93f, 1.f};
const Color kDetail{0.95f, 0.55f, 0.55f, 1.f};

const engine::ui::TextStyle kLabel{.color = kText, .raycastTarget = false};
const engine::ui::ButtonStyle kButtonStyle{.background = kButton, .caption = kLabel};
const engine::ui::ButtonStyle kStartStyle{.background = kStart, .caption = kLabel};
const engine::ui::ToggleStyle kMuteStyle{.look = engine::ui::ToggleLook::Checkbox,
                                         .background = kButton,
                                         .mark = kText,
                                         .captionSize = 16.f,
                                         .caption = kLabel};

GameObject* Canvas(const char* name, GameObject* parent, int order) {
    GameObject* root = GameObject::Create(name, parent);
    MakeCanvas(*root, order);
    return root;
}

}  // namespace

StartScreenParts BuildStartScreen(const StartScreenSetup& setup, GameObject* parent) {
    engine::Engine::BuildScope scope;
    StartScreenParts parts;

    // The transition image stands in front of everything and outlives the screen.
    parts.transition = Canvas("UITransactionImage", parent, 900);
    GameObject* fade = MakeStretchedChild(*parts.transition, "Image");
    engine::ui::Image* fadeImage = AddImage(*fade, {1.f, 1.f, 1.f, 0.f});
    fadeImage->SetRaycastTarget(false);

    parts.root = Canvas("UICheckAPKUpdate", parent, 10);
    GameObject& root = *parts.root;
    auto* screen = root.AddComponent<UICheckAPKUpdate>();
    parts.screen = screen;
    screen->_transitionImage = fadeImage;
    screen->_destroyObject = &root;
    screen->_vPatcherController = setup.patcher;
    screen->_loginScreen = setup.loginScreen;
    screen->GameVersion = setup.version;
    screen->Platform = setup.platform;
    screen->IsDebug = setup.isDebug;

    GameObject* background = MakeStretchedChild(root, "Background");
    AddImage(*background, kBackground);
    // The animated background, when the content has one, goes in at sibling 1, above this.

    screen->_txtObTest = MakeLabel(root, "ClientId", {400.f, 30.f}, {0.f, 330.f}, 16.f, kLabel);
    screen->_txtVersion = MakeLabel(root, "Version", {300.f, 30.f}, {-480.f, -330.f}, 18.f, kLabel);
    screen->_txtUpdate = MakeLabel(root, "Status", {900.f, 40.f}, {0.f, -180.f}, 24.f, kLabel);
    screen->_txtDetail =
        MakeLabel(root, "Detail", {1100.f, 90.f}, {0.f, -290.f}, 14.f, kLabel.Colored(kDetail));

    GameObject* progress = MakeChild(root, "Progress", {800.f, 24.f}, {0.f, -220.f});
    AddImage(*progress, kBarBack);
    GameObject* fill = MakeStretchedChild(*progress, "Fill");
    engine::ui::Image* fillImage = AddImage(*fill, kBarFill);
    fillImage->SetType(engine::ui::Image::Type::Filled);
    fillImage->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    fillImage->SetFillAmount(0.f);
    screen->_imgProgress = fillImage;
    screen->_progressObject = progress;

    engine::ui::Button* start = MakeButton(root, "Start", "Start", {180.f, 60.f}, {0.f, -100.f}, kStartStyle);
    start->SetInteractable(false);
    screen->_btnStart = start;
    screen->_btnNews = MakeButton(root, "News", "News", {140.f, 44.f}, {480.f, 320.f}, kButtonStyle);
    screen->_btnWebsite =
        MakeButton(root, "WebSite", "Web Site", {140.f, 44.f}, {480.f, 266.f}, kButtonStyle);
    screen->_btnSettings =
        MakeButton(root, "Settings", "Settings", {140.f, 44.f}, {480.f, 212.f}, kButtonStyle);

    // The box sits where the screen's corner wants it; its caption follows on the right.
    engine::ui::Toggle* toggle =
        engine::ui::MakeToggle(root, "Mute", "Mute", {164.f, 44.f}, {-500.f, 320.f}, kMuteStyle);
    screen->_toggleMute = toggle;

    GameObject* panel = MakeStretchedChild(root, "UpdatePanel");
    AddImage(*panel, {0.f, 0.f, 0.f, 0.6f});
    GameObject* box = MakeChild(*panel, "Box", {640.f, 300.f});
    AddImage(*box, kPanel);
    MakeLabel(*box, "Message", {600.f, 120.f}, {0.f, 60.f}, 22.f, kLabel,
              "A new version is available.\nPlease update the game to continue.");
    screen->_btnUpdate = MakeButton(*box, "Update", "Update", {200.f, 56.f}, {-120.f, -90.f}, kStartStyle);
    screen->_btnApkDownload =
        MakeButton(*box, "ApkDownload", "Download", {200.f, 56.f}, {120.f, -90.f}, kButtonStyle);
    panel->SetActive(false);
    screen->_updatePanel = panel;
    return parts;
}

}  // namespace game
