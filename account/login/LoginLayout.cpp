#include "account/login/LoginLayout.h"

#include "account/login/UILoginController.h"
#include "account/login/UIServerListElement.h"
#include "account/login/UIServerNameElement.h"
#include "core/ui/window/UIAnimatedPanel.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

const Color kPanel{0.08f, 0.09f, 0.12f, 0.94f};
const Color kField{0.03f, 0.03f, 0.05f, 1.f};
const Color kButton{0.55f, 0.38f, 0.16f, 1.f};
const Color kLine{0.16f, 0.18f, 0.24f, 1.f};
const Color kFill{0.2f, 0.7f, 0.3f, 1.f};
const Color kInk{0.95f, 0.93f, 0.88f, 1.f};
const Color kHint{0.55f, 0.55f, 0.55f, 1.f};

GameObject* Node(GameObject& parent, const char* name, Vector2 size, Vector2 position = {}) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

engine::ui::Image* Paint(GameObject& object, Color color) {
    auto* image = object.AddComponent<engine::ui::Image>();
    image->SetColor(color);
    return image;
}

engine::ui::Text* Write(GameObject& parent, const char* name, Vector2 size, Vector2 position, float fontSize,
                        const char* text = "", Color color = kInk) {
    GameObject* object = Node(parent, name, size, position);
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetText(text);
    label->SetRaycastTarget(false);
    return label;
}

engine::ui::Button* Press(GameObject& parent, const char* name, const char* caption, Vector2 size,
                          Vector2 position) {
    GameObject* object = Node(parent, name, size, position);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(Paint(*object, kButton));
    Write(*object, "Text", size, {}, 22.f, caption);
    return button;
}

engine::ui::InputField* Field(GameObject& parent, const char* name, const char* hint, Vector2 size,
                              Vector2 position, bool secret) {
    GameObject* object = Node(parent, name, size, position);
    auto* field = object->AddComponent<engine::ui::InputField>();
    field->SetTargetGraphic(Paint(*object, kField));
    auto* placeholder = Write(*object, "Placeholder", size, {}, 20.f, hint, kHint);
    auto* text = Write(*object, "Text", size, {}, 20.f);
    text->SetSupportRichText(false);
    field->SetPlaceholder(placeholder);
    field->SetTextComponent(text);
    field->SetCharacterLimit(32);
    if (secret) {
        field->SetContentType(engine::ui::InputField::ContentType::Password);
    }
    return field;
}

engine::ui::Toggle* Check(GameObject& parent, const char* name, const char* caption, Vector2 size,
                          Vector2 position) {
    GameObject* object = Node(parent, name, size, position);
    auto* toggle = object->AddComponent<engine::ui::Toggle>();
    GameObject* box = Node(*object, "Box", {size.y, size.y}, {-size.x / 2.f + size.y / 2.f, 0.f});
    toggle->SetTargetGraphic(Paint(*box, kField));
    GameObject* mark = Node(*box, "Checkmark", {size.y * 0.6f, size.y * 0.6f});
    toggle->SetGraphic(Paint(*mark, kInk));
    Write(*object, "Label", {size.x - size.y, size.y}, {size.y / 2.f, 0.f}, 18.f, caption);
    return toggle;
}

UIAnimatedPanel* SlidingPanel(GameObject& parent, const char* name, Vector2 size, Vector2 open,
                              Vector2 closed) {
    GameObject* object = Node(parent, name, size, open);
    Paint(*object, kPanel);
    auto* panel = object->AddComponent<UIAnimatedPanel>();
    panel->_openPosition = open;
    panel->_closePosition = closed;
    panel->_rectTransform = RectTransform::Of(*object);
    return panel;
}

GameObject* Column(GameObject& parent, const char* name, Vector2 size, Vector2 position) {
    GameObject* object = Node(parent, name, size, position);
    auto* layout = object->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->SetSpacing(6.f);
    layout->childForceExpandHeight = false;
    return object;
}

}  // namespace

void BuildServerNameElement(GameObject& root) {
    root.SetName("UIServerNameElement");
    root.AddComponent<RectTransform>()->SetSizeDelta({420.f, 40.f});
    auto* entry = root.AddComponent<UIServerNameElement>();
    auto* toggle = root.AddComponent<engine::ui::Toggle>();
    toggle->SetTargetGraphic(Paint(root, kLine));
    entry->_toggle = toggle;
    entry->_txtServerName = Write(root, "Name", {300.f, 40.f}, {-50.f, 0.f}, 20.f);
    GameObject* gauge = Node(root, "Gauge", {90.f, 12.f}, {160.f, 0.f});
    Paint(*gauge, kField);
    auto* fill = Paint(*Node(*gauge, "Fill", {90.f, 12.f}), kFill);
    fill->SetType(engine::ui::Image::Type::Filled);
    fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.f);
    entry->_imgFill = fill;
}

void BuildServerListElement(GameObject& root) {
    RegisterLoginTemplates();
    root.SetName("UIServerListElement");
    root.AddComponent<RectTransform>()->SetSizeDelta({460.f, 48.f});
    auto* line = root.AddComponent<UIServerListElement>();
    auto* toggle = root.AddComponent<engine::ui::Toggle>();
    toggle->SetTargetGraphic(Paint(root, kLine));
    line->_toggle = toggle;
    auto* icon = Paint(*Node(root, "Icon", {40.f, 40.f}, {-200.f, 0.f}), Color{1.f, 1.f, 1.f, 1.f});
    line->_imgIcon = icon;
    line->_txtServerBaseName = Write(root, "Caption", {360.f, 48.f}, {20.f, 0.f}, 22.f);

    GameObject* entries = Column(root, "Servers", {440.f, 200.f}, {0.f, -130.f});
    auto* group = entries->AddComponent<engine::ui::ToggleGroup>();
    group->allowSwitchOff = true;
    line->_serverListParent = entries;
    GameObject* entryTemplate = engine::Templates::Instantiate(UIServerNameElement::kTemplate, entries);
    if (entryTemplate != nullptr) {
        line->_serverNameElementPrefab = entryTemplate->GetComponent<UIServerNameElement>();
        entryTemplate->SetActive(false);
    }
}

void RegisterLoginTemplates() {
    if (!engine::Templates::IsRegistered(UIServerNameElement::kTemplate)) {
        engine::Templates::Register(UIServerNameElement::kTemplate, &BuildServerNameElement);
    }
    if (!engine::Templates::IsRegistered(UIServerListElement::kTemplate)) {
        engine::Templates::Register(UIServerListElement::kTemplate, &BuildServerListElement);
    }
}

void BuildLoginScreen(GameObject& root) {
    RegisterLoginTemplates();
    root.SetName("UILoginController");
    auto* rootRect = root.AddComponent<RectTransform>();
    rootRect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rootRect->StretchToParent();
    root.AddComponent<engine::ui::Canvas>();
    auto* screen = root.AddComponent<UILoginController>();
    // Only the packet login exists in this build.
    screen->WebLoginActive = false;

    // Login panel.
    UIAnimatedPanel* login = SlidingPanel(root, "LoginPanel", {520.f, 460.f}, {0.f, 0.f}, {0.f, -900.f});
    GameObject& lp = login->gameObject();
    screen->_loginPanel = login;
    Write(lp, "Title", {480.f, 50.f}, {0.f, 190.f}, 30.f, "Login");
    screen->_inputID = Field(lp, "AccountID", "Account", {420.f, 48.f}, {0.f, 110.f}, false);
    screen->_inputPW = Field(lp, "Password", "Password", {420.f, 48.f}, {0.f, 50.f}, true);
    screen->_rememberMe = Check(lp, "RememberMe", "Remember me", {420.f, 32.f}, {0.f, 0.f});
    screen->_btnLogin = Press(lp, "BtnLogin", "Login", {200.f, 52.f}, {-110.f, -60.f});
    screen->_btnRegister = Press(lp, "BtnRegister", "Register", {200.f, 52.f}, {110.f, -60.f});
    screen->_btnCancel = Press(lp, "BtnCancel", "Cancel", {130.f, 44.f}, {-145.f, -130.f});
    screen->_btnOption = Press(lp, "BtnOption", "Options", {130.f, 44.f}, {0.f, -130.f});
    screen->_btnQuit = Press(lp, "BtnQuit", "Quit", {130.f, 44.f}, {145.f, -130.f});
    screen->_btnSignWithGoogle = Press(lp, "BtnSignAnonymously", "Guest", {200.f, 44.f}, {-110.f, -190.f});
    screen->_btnSignWithApple = Press(lp, "BtnSignWithApple", "Apple", {200.f, 44.f}, {-110.f, -190.f});
    screen->_btnDeleteAccount =
        Press(lp, "BtnDeleteAccount", "Delete account", {200.f, 44.f}, {110.f, -190.f});
    screen->_txtPremiumHour = Write(root, "PremiumHour", {600.f, 36.f}, {0.f, 300.f}, 20.f);

    screen->_btnWebsite = Press(root, "BtnWebsite", "Website", {160.f, 44.f}, {-820.f, 480.f});
    screen->_btnAnouncements = Press(root, "BtnAnnouncements", "News", {160.f, 44.f}, {-640.f, 480.f});

    // Server-list panel.
    UIAnimatedPanel* list = SlidingPanel(root, "ServerListPanel", {560.f, 760.f}, {0.f, 0.f}, {0.f, -1400.f});
    GameObject& sp = list->gameObject();
    screen->_serverListPanel = list;
    screen->_txtLastSelectedServerName = Write(sp, "LastServer", {420.f, 44.f}, {0.f, 330.f}, 24.f);
    screen->_btnToggleAllServerList = Press(sp, "BtnAllServers", "Servers", {120.f, 40.f}, {210.f, 330.f});
    GameObject* all = Column(sp, "AllServers", {500.f, 520.f}, {0.f, 20.f});
    screen->_allServerListParent = all;
    auto* lines = all->AddComponent<engine::ui::ToggleGroup>();
    lines->allowSwitchOff = true;
    GameObject* lineTemplate = engine::Templates::Instantiate(UIServerListElement::kTemplate, all);
    if (lineTemplate != nullptr) {
        screen->_serverListElementsPrefab = lineTemplate->GetComponent<UIServerListElement>();
        lineTemplate->SetActive(false);
    }
    screen->_toggleServerPrefab = Check(sp, "ServerTogglePrefab", "", {300.f, 32.f}, {0.f, -280.f});
    screen->_btnConnect = Press(sp, "BtnConnect", "Connect", {220.f, 56.f}, {110.f, -330.f});
    screen->_btnBackFromServerList = Press(sp, "BtnBack", "Back", {220.f, 56.f}, {-130.f, -330.f});

    // Account panels of the other login roads, hidden until those roads show them.
    GameObject* otp = Node(root, "OtpPanel", {480.f, 260.f});
    Paint(*otp, kPanel);
    screen->_otpPanel = otp;
    screen->_otpInput = Field(*otp, "OtpInput", "Code", {360.f, 48.f}, {0.f, 30.f}, false);
    screen->_otpSend = Press(*otp, "OtpSend", "Send", {160.f, 48.f}, {-90.f, -60.f});
    screen->_otpCancel = Press(*otp, "OtpCancel", "Cancel", {160.f, 48.f}, {90.f, -60.f});
    otp->SetActive(false);

    GameObject* change = Node(root, "ChangePasswordPanel", {480.f, 360.f});
    Paint(*change, kPanel);
    screen->_changePasswordPanel = change;
    screen->_txtCurrentPassword =
        Field(*change, "Current", "Current password", {380.f, 44.f}, {0.f, 110.f}, true);
    screen->_txtNewPassword = Field(*change, "New", "New password", {380.f, 44.f}, {0.f, 50.f}, true);
    screen->_txtNewPassword2 =
        Field(*change, "New2", "New password again", {380.f, 44.f}, {0.f, -10.f}, true);
    screen->_btnChangePassword = Press(*change, "BtnChange", "Change", {200.f, 48.f}, {0.f, -100.f});
    change->SetActive(false);

    GameObject* remove = Node(root, "DeleteAccountPanel", {480.f, 300.f});
    Paint(*remove, kPanel);
    screen->_deleteAccountPanel = remove;
    screen->_txtDeleteAccount = Write(*remove, "Text", {440.f, 80.f}, {0.f, 80.f}, 20.f);
    screen->_deleteAccountInput = Field(*remove, "Input", "", {380.f, 44.f}, {0.f, 0.f}, false);
    screen->_btnDeleteAccountOK = Press(*remove, "BtnOk", "OK", {160.f, 48.f}, {-90.f, -90.f});
    screen->_btnDeleteAccountCancel = Press(*remove, "BtnCancel", "Cancel", {160.f, 48.f}, {90.f, -90.f});
    remove->SetActive(false);

    // The waiting overlay covers everything and takes every click.
    GameObject* waiting = Node(root, "WaitingPanel", {});
    RectTransform::Of(*waiting)->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    RectTransform::Of(*waiting)->StretchToParent();
    Paint(*waiting, Color{0.f, 0.f, 0.f, 0.6f});
    Write(*waiting, "Text", {400.f, 60.f}, {}, 26.f, "Please wait...");
    screen->_waitingPanel = waiting;
    waiting->SetActive(false);
}

}  // namespace game
