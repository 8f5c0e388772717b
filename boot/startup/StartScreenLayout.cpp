#include "boot/startup/StartScreenLayout.h"

#include "boot/startup/UICheckAPKUpdate.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

const Color kBackground{0.06f, 0.07f, 0.10f, 1.f};
const Color kPanel{0.11f, 0.12f, 0.15f, 0.97f};
const Color kButton{0.24f, 0.36f, 0.55f, 1.f};
const Color kStart{0.20f, 0.55f, 0.30f, 1.f};
const Color kBarBack{0.15f, 0.15f, 0.18f, 1.f};
const Color kBarFill{0.35f, 0.65f, 0.95f, 1.f};
const Color kText{0.93f, 0.93f, 0.93f, 1.f};
const Color kDetail{0.95f, 0.55f, 0.55f, 1.f};

RectTransform* Rect(GameObject& object, Vector2 size, Vector2 position = {}) {
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = object.AddComponent<RectTransform>();
    }
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

void Stretch(GameObject& object) {
    RectTransform* rect = Rect(object, {});
    rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->StretchToParent();
}

GameObject* Child(GameObject& parent, const char* name, Vector2 size, Vector2 position = {}) {
    GameObject* object = GameObject::Create(name, &parent);
    Rect(*object, size, position);
    return object;
}

engine::ui::Image* AddImage(GameObject& object, Color color) {
    auto* image = object.AddComponent<engine::ui::Image>();
    image->SetColor(color);
    return image;
}

engine::ui::Text* Label(GameObject& parent, const char* name, Vector2 size, Vector2 position, float fontSize,
                        Color color = kText) {
    auto* text = Child(parent, name, size, position)->AddComponent<engine::ui::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    return text;
}

engine::ui::Button* MakeButton(GameObject& parent, const char* name, const char* caption, Vector2 size,
                               Vector2 position, Color color) {
    GameObject* object = Child(parent, name, size, position);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(AddImage(*object, color));
    GameObject* label = Child(*object, "Text", size);
    Stretch(*label);
    auto* text = label->AddComponent<engine::ui::Text>();
    text->SetFontSize(22.f);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(kText);
    text->SetRaycastTarget(false);
    text->SetText(caption);
    return button;
}

GameObject* Canvas(const char* name, GameObject* parent, int order) {
    GameObject* root = GameObject::Create(name, parent);
    Stretch(*root);
    root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(order);
    return root;
}

}  // namespace

StartScreenParts BuildStartScreen(const StartScreenSetup& setup, GameObject* parent) {
    engine::Engine::BuildScope scope;
    StartScreenParts parts;

    // The transition image stands in front of everything and outlives the screen.
    parts.transition = Canvas("UITransactionImage", parent, 900);
    GameObject* fade = Child(*parts.transition, "Image", {});
    Stretch(*fade);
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

    GameObject* background = Child(root, "Background", {});
    Stretch(*background);
    AddImage(*background, kBackground);
    // The animated background, when the content has one, goes in at sibling 1, above this.

    screen->_txtObTest = Label(root, "ClientId", {400.f, 30.f}, {0.f, 330.f}, 16.f);
    screen->_txtVersion = Label(root, "Version", {300.f, 30.f}, {-480.f, -330.f}, 18.f);
    screen->_txtUpdate = Label(root, "Status", {900.f, 40.f}, {0.f, -180.f}, 24.f);
    screen->_txtDetail = Label(root, "Detail", {1100.f, 90.f}, {0.f, -290.f}, 14.f, kDetail);

    GameObject* progress = Child(root, "Progress", {800.f, 24.f}, {0.f, -220.f});
    AddImage(*progress, kBarBack);
    GameObject* fill = Child(*progress, "Fill", {});
    Stretch(*fill);
    engine::ui::Image* fillImage = AddImage(*fill, kBarFill);
    fillImage->SetType(engine::ui::Image::Type::Filled);
    fillImage->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    fillImage->SetFillAmount(0.f);
    screen->_imgProgress = fillImage;
    screen->_progressObject = progress;

    engine::ui::Button* start = MakeButton(root, "Start", "Start", {180.f, 60.f}, {0.f, -100.f}, kStart);
    start->SetInteractable(false);
    screen->_btnStart = start;
    screen->_btnNews = MakeButton(root, "News", "News", {140.f, 44.f}, {480.f, 320.f}, kButton);
    screen->_btnWebsite = MakeButton(root, "WebSite", "Web Site", {140.f, 44.f}, {480.f, 266.f}, kButton);
    screen->_btnSettings = MakeButton(root, "Settings", "Settings", {140.f, 44.f}, {480.f, 212.f}, kButton);

    GameObject* mute = Child(root, "Mute", {44.f, 44.f}, {-560.f, 320.f});
    auto* toggle = mute->AddComponent<engine::ui::Toggle>();
    toggle->SetTargetGraphic(AddImage(*mute, kButton));
    GameObject* check = Child(*mute, "Checkmark", {28.f, 28.f});
    toggle->SetGraphic(AddImage(*check, kText));
    Label(*mute, "Label", {120.f, 30.f}, {80.f, 0.f}, 16.f)->SetText("Mute");
    screen->_toggleMute = toggle;

    GameObject* panel = Child(root, "UpdatePanel", {}, {});
    Stretch(*panel);
    AddImage(*panel, {0.f, 0.f, 0.f, 0.6f});
    GameObject* box = Child(*panel, "Box", {640.f, 300.f});
    AddImage(*box, kPanel);
    Label(*box, "Message", {600.f, 120.f}, {0.f, 60.f}, 22.f)
        ->SetText("A new version is available.\nPlease update the game to continue.");
    screen->_btnUpdate = MakeButton(*box, "Update", "Update", {200.f, 56.f}, {-120.f, -90.f}, kStart);
    screen->_btnApkDownload =
        MakeButton(*box, "ApkDownload", "Download", {200.f, 56.f}, {120.f, -90.f}, kButton);
    panel->SetActive(false);
    screen->_updatePanel = panel;
    return parts;
}

}  // namespace game
