#include "boot/startup/StartScreenLayout.h"

#include "boot/startup/UICheckAPKUpdate.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::AddImage;
using engine::ui::MakeButton;
using engine::ui::MakeCanvas;
using engine::ui::MakeChild;
using engine::ui::MakeLabel;
using engine::ui::MakeStretchedChild;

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

    const engine::ui::TextStyle label = theme::Text();
    const engine::ui::ButtonStyle button = theme::Button();
    const engine::ui::ButtonStyle mainButton = theme::Button(theme::Action::Main);

    GameObject* background = MakeStretchedChild(root, "Background");
    theme::AddScenery(*background, theme::Scenery::Start);
    // The animated background, when the content has one, goes in at sibling 1, above this.

    screen->_txtObTest = MakeLabel(root, "ClientId", {400.f, 30.f}, {0.f, 330.f}, 16.f, label);
    screen->_txtVersion = MakeLabel(root, "Version", {300.f, 30.f}, {-480.f, -330.f}, 18.f, label);
    screen->_txtUpdate = MakeLabel(root, "Status", {900.f, 40.f}, {0.f, -180.f}, 24.f, label);
    screen->_txtDetail = MakeLabel(root, "Detail", {1100.f, 90.f}, {0.f, -290.f}, 14.f, theme::ErrorText());

    GameObject* progress = MakeChild(root, "Progress", {800.f, 24.f}, {0.f, -220.f});
    theme::AddGauge(*progress);
    GameObject* fill = MakeStretchedChild(*progress, "Fill");
    // Inside the gauge's frame.
    engine::ui::RectTransform::Of(*fill)->SetSizeDelta({-8.f, -8.f});
    engine::ui::Image* fillImage = theme::AddGaugeFill(*fill, palette::kGold);
    fillImage->SetFillAmount(0.f);
    screen->_imgProgress = fillImage;
    screen->_progressObject = progress;

    engine::ui::Button* start = MakeButton(root, "Start", "Start", {180.f, 60.f}, {0.f, -100.f}, mainButton);
    start->SetInteractable(false);
    screen->_btnStart = start;
    screen->_btnNews = MakeButton(root, "News", "News", {140.f, 44.f}, {480.f, 320.f}, button);
    screen->_btnWebsite = MakeButton(root, "WebSite", "Web Site", {140.f, 44.f}, {480.f, 266.f}, button);
    screen->_btnSettings = MakeButton(root, "Settings", "Settings", {140.f, 44.f}, {480.f, 212.f}, button);

    // The box sits where the screen's corner wants it; its caption follows on the right.
    engine::ui::Toggle* toggle =
        engine::ui::MakeToggle(root, "Mute", "Mute", {164.f, 44.f}, {-500.f, 320.f}, theme::Checkbox(16.f));
    screen->_toggleMute = toggle;

    GameObject* panel = MakeStretchedChild(root, "UpdatePanel");
    AddImage(*panel, palette::kDim);
    GameObject* box = engine::ui::MakePanel(*panel, "Box", {640.f, 300.f}, {}, theme::Panel());
    MakeLabel(*box, "Message", {600.f, 120.f}, {0.f, 60.f}, 22.f, label,
              "A new version is available.\nPlease update the game to continue.");
    screen->_btnUpdate = MakeButton(*box, "Update", "Update", {200.f, 56.f}, {-120.f, -90.f}, mainButton);
    screen->_btnApkDownload =
        MakeButton(*box, "ApkDownload", "Download", {200.f, 56.f}, {120.f, -90.f}, button);
    panel->SetActive(false);
    screen->_updatePanel = panel;
    return parts;
}

}  // namespace game
