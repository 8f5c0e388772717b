/*
 * Builds the login screen's object tree in code and stores each control in the UILoginController
 * field that will use it. Templates come first: the screen makes a server-list line from its
 * template, and building that line makes a server entry from another, so both must be registered
 * before use. These two copies stay inactive in the tree as patterns. The code, password, deletion
 * and waiting panels are also built in full and then switched off, so their fields are linked
 * before they are ever shown.
 */
#include "account/login/LoginLayout.h"

#include "account/login/UILoginController.h"
#include "account/login/UIServerListElement.h"
#include "account/login/UIServerNameElement.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/window/UIAnimatedPanel.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::AddImage;
using engine::ui::MakeButton;
using engine::ui::MakeChild;
using engine::ui::MakeInputField;
using engine::ui::MakeLabel;
using engine::ui::MakeStretchedChild;
using engine::ui::MakeToggle;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

// Typed into: centred, as the login panel lines its controls up in the middle.
engine::ui::InputFieldStyle Entry(bool secret = false) {
    engine::ui::InputFieldStyle style = theme::Field();
    style.textFit = engine::ui::InnerFit::Sized;
    // Each input field on this screen uses this style, plain or secret, so the limit of 32
    // characters holds for account names, passwords and codes alike.
    style.characterLimit = 32;
    if (secret) {
        style.contentType = engine::ui::InputField::ContentType::Password;
    }
    return style;
}

// The panel is created at its open position and remembers both ends of its slide. The title label
// comes back through `title`, which is overwritten on each call; the caller uses one variable for
// both panels and so has to finish with the first label before making the second panel.
UIAnimatedPanel* SlidingPanel(GameObject& parent, const char* name, Vector2 size, Vector2 open,
                              Vector2 closed, engine::ui::Text** title) {
    GameObject* object = MakeChild(parent, name, size, open);
    *title = engine::ui::AddPanel(*object, theme::Panel(), "");
    auto* panel = object->AddComponent<UIAnimatedPanel>();
    panel->_openPosition = open;
    panel->_closePosition = closed;
    panel->_rectTransform = RectTransform::Of(*object);
    return panel;
}

GameObject* Column(GameObject& parent, const char* name, Vector2 size, Vector2 position) {
    GameObject* object = MakeChild(parent, name, size, position);
    // Unlike ColumnOfPreferredHeights, this column keeps the size it was given, and spare height
    // stays empty instead of being shared among the children.
    auto* layout = object->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->SetSpacing(6.f);
    layout->childForceExpandHeight = false;
    return object;
}

// A column whose children take the heights they ask for, and which takes the height of all of them.
void ColumnOfPreferredHeights(GameObject& object, float spacing) {
    auto* layout = object.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    // The layout takes each child's height from its preferred height, and the fitter then sets
    // this object's own height to the total. Nested columns add up: two entries of 40 make 40 + 6
    // + 40 = 86, and a line with a header of 48 above them becomes 48 + 6 + 86 = 140.
    layout->childControlHeight = true;
    layout->childForceExpandHeight = false;
    object.AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
        engine::ui::ContentSizeFitter::FitMode::PreferredSize;
}

}  // namespace

void BuildServerNameElement(GameObject& root) {
    root.SetName("UIServerNameElement");
    root.AddComponent<RectTransform>()->SetSizeDelta({420.f, 40.f});
    // The column that holds the entry controls its children's heights, so the 40 has to be given
    // as a preferred height too; the size set above would not hold by itself.
    root.AddComponent<engine::ui::LayoutElement>()->preferredHeight = 40.f;
    auto* entry = root.AddComponent<UIServerNameElement>();
    auto* toggle = root.AddComponent<engine::ui::Toggle>();
    engine::ui::AddFace(root, *toggle, theme::Tab());
    // The chosen server stands out, so a player knows what Connect will join.
    GameObject* chosen = MakeStretchedChild(root, "Chosen");
    toggle->SetGraphic(theme::AddChosenMark(*chosen));
    entry->_toggle = toggle;
    // The name covers -200 to 100 and the gauge 115 to 205, so both fit into the 420-wide entry
    // (-210 to 210) without touching. A wider name needs a smaller gauge.
    entry->_txtServerName = MakeLabel(root, "Name", {300.f, 40.f}, {-50.f, 0.f}, 20.f, theme::Text());
    GameObject* gauge = MakeChild(root, "Gauge", {90.f, 14.f}, {160.f, 0.f});
    theme::AddGauge(*gauge);
    // The fill is 6 units smaller than the gauge in both directions, which leaves a rim of 3 all
    // round. It starts at zero and stays empty until a fill amount is set.
    auto* fill = theme::AddGaugeFill(*MakeChild(*gauge, "Fill", {84.f, 8.f}), palette::kGood);
    fill->SetFillAmount(0.f);
    entry->_imgFill = fill;
}

void BuildServerListElement(GameObject& root) {
    // Makes this builder usable by itself: the entry template must be registered before it is
    // instantiated further down.
    RegisterLoginTemplates();
    root.SetName("UIServerListElement");
    root.AddComponent<RectTransform>()->SetSizeDelta({460.f, 48.f});
    // The line is its header with the open group's entries below it, and grows with them, so the
    // lines below move down instead of lying over the entries.
    ColumnOfPreferredHeights(root, 6.f);
    auto* line = root.AddComponent<UIServerListElement>();
    // The toggle and its face sit on the header and not on the root, because the root grows with
    // the open group; the part that can be pressed stays 48 high.
    GameObject* header = MakeChild(root, "Header", {460.f, 48.f});
    header->AddComponent<engine::ui::LayoutElement>()->preferredHeight = 48.f;
    auto* toggle = header->AddComponent<engine::ui::Toggle>();
    engine::ui::AddFace(*header, *toggle, theme::Tab());
    line->_toggle = toggle;
    // The icon covers -220 to -180 and the caption -160 to 200, inside a header that reaches from
    // -230 to 230.
    auto* icon = AddImage(*MakeChild(*header, "Icon", {40.f, 40.f}, {-200.f, 0.f}), Color::white());
    line->_imgIcon = icon;
    line->_txtServerBaseName = MakeLabel(*header, "Caption", {360.f, 48.f}, {20.f, 0.f}, 22.f, theme::Text());

    // The height of 0 is only a start value; the fitter added next replaces it with the height of
    // the entries.
    GameObject* entries = MakeChild(root, "Servers", {440.f, 0.f});
    ColumnOfPreferredHeights(*entries, 6.f);
    // Pressing the chosen entry again keeps it chosen: one entry of an open group is always the choice.
    entries->AddComponent<engine::ui::ToggleGroup>();
    line->_serverListParent = entries;
    GameObject* entryTemplate = engine::Templates::Instantiate(UIServerNameElement::kTemplate, entries);
    if (entryTemplate != nullptr) {
        line->_serverNameElementPrefab = entryTemplate->GetComponent<UIServerNameElement>();
        // The pattern is switched off so that it does not appear as a server of its own. If the
        // template could not be made, the prefab field stays unset.
        entryTemplate->SetActive(false);
    }
}

void RegisterLoginTemplates() {
    // The check lets each builder call this function freely, as a name that is already registered
    // is left alone.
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
    // Anchors at opposite corners of the parent make the screen follow the parent's size.
    rootRect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rootRect->StretchToParent();
    root.AddComponent<engine::ui::Canvas>();
    auto* screen = root.AddComponent<UILoginController>();
    // The packet login unless the deployment asks for the web login service.
    screen->WebLoginActive = false;
    theme::AddScenery(*MakeStretchedChild(root, "Background"), theme::Scenery::Login);

    const engine::ui::TextStyle label = theme::Text();
    const engine::ui::ButtonStyle press = theme::Button();
    const engine::ui::ButtonStyle main = theme::Button(theme::Action::Main);
    const engine::ui::ButtonStyle refuse = theme::Button(theme::Action::Refuse);
    const engine::ui::InputFieldStyle entry = Entry();
    const engine::ui::InputFieldStyle secret = Entry(true);
    const engine::ui::ToggleStyle check = theme::Checkbox();

    // Login panel.
    engine::ui::Text* title = nullptr;
    // The panel slides between y = 0 and y = -900. At a height of 460 its top edge is then at
    // -670.
    UIAnimatedPanel* login =
        SlidingPanel(root, "LoginPanel", {520.f, 460.f}, {0.f, 0.f}, {0.f, -900.f}, &title);
    GameObject& lp = login->gameObject();
    screen->_loginPanel = login;
    // This must happen before the second SlidingPanel call, which points `title` at another label.
    title->SetText("Login");
    screen->_inputID = MakeInputField(lp, "AccountID", {420.f, 48.f}, {0.f, 110.f}, entry, "Account");
    screen->_inputPW = MakeInputField(lp, "Password", {420.f, 48.f}, {0.f, 50.f}, secret, "Password");
    screen->_rememberMe = MakeToggle(lp, "RememberMe", "Remember me", {420.f, 32.f}, {0.f, 0.f}, check);
    // The rows share one outline: two buttons of 200 at -110 and 110 span -210 to 210, and so do
    // three of 130 at -145, 0 and 145, matching the 420-wide fields above.
    screen->_btnLogin = MakeButton(lp, "BtnLogin", "Login", {200.f, 52.f}, {-110.f, -60.f}, main);
    screen->_btnRegister = MakeButton(lp, "BtnRegister", "Register", {200.f, 52.f}, {110.f, -60.f}, press);
    screen->_btnCancel = MakeButton(lp, "BtnCancel", "Cancel", {130.f, 44.f}, {-145.f, -130.f}, press);
    screen->_btnOption = MakeButton(lp, "BtnOption", "Options", {130.f, 44.f}, {0.f, -130.f}, press);
    screen->_btnQuit = MakeButton(lp, "BtnQuit", "Quit", {130.f, 44.f}, {145.f, -130.f}, refuse);
    // This button has the same size and position as the Apple button that follows, so code that
    // shows one of them should hide the other; with both visible they lie on top of each other.
    screen->_btnSignWithGoogle =
        MakeButton(lp, "BtnSignAnonymously", "Guest", {200.f, 44.f}, {-110.f, -190.f}, press);
    screen->_btnSignWithApple =
        MakeButton(lp, "BtnSignWithApple", "Apple", {200.f, 44.f}, {-110.f, -190.f}, press);
    screen->_btnDeleteAccount =
        MakeButton(lp, "BtnDeleteAccount", "Delete account", {200.f, 44.f}, {110.f, -190.f}, refuse);
    // The label hangs on the root, not on the panel, so it does not slide away with it. At y = 300
    // it clears the panel's top edge at 230.
    screen->_txtPremiumHour = MakeLabel(root, "PremiumHour", {600.f, 36.f}, {0.f, 300.f}, 20.f, label);

    // These two are children of the root as well and keep their place while the panels move.
    screen->_btnWebsite = MakeButton(root, "BtnWebsite", "Website", {160.f, 44.f}, {-820.f, 480.f}, press);
    screen->_btnAnouncements =
        MakeButton(root, "BtnAnnouncements", "News", {160.f, 44.f}, {-640.f, 480.f}, press);

    // Server-list panel.
    // The server-list panel's title bar names the server chosen last and holds the list's switch.
    UIAnimatedPanel* list =
        SlidingPanel(root, "ServerListPanel", {560.f, 760.f}, {0.f, 0.f}, {0.f, -1400.f}, &title);
    GameObject& sp = list->gameObject();
    screen->_serverListPanel = list;
    // The title label doubles as the display of the last chosen server, which is why no fixed text
    // is set here.
    screen->_txtLastSelectedServerName = title;
    // The button covers 335 to 369 in height, just under the panel's top edge at 380, which puts
    // it in the title bar.
    screen->_btnToggleAllServerList = MakeButton(sp, "BtnAllServers", "Servers", {110.f, 34.f},
                                                 {205.f, 352.f}, theme::Button(theme::Action::Normal, 18.f));
    // The column covers -240 to 280, leaving the strip below it for the toggle at -280 and the two
    // buttons at -330.
    GameObject* all = Column(sp, "AllServers", {500.f, 520.f}, {0.f, 20.f});
    // Column leaves this off. The lines change height as their groups open, so the layout has to
    // take over their preferred heights to move the following lines.
    all->GetComponent<engine::ui::VerticalLayoutGroup>()->childControlHeight = true;
    screen->_allServerListParent = all;
    auto* lines = all->AddComponent<engine::ui::ToggleGroup>();
    // Here an open line may be pressed again to close it, leaving none open; the group inside a
    // line does not set this.
    lines->allowSwitchOff = true;
    GameObject* lineTemplate = engine::Templates::Instantiate(UIServerListElement::kTemplate, all);
    if (lineTemplate != nullptr) {
        screen->_serverListElementsPrefab = lineTemplate->GetComponent<UIServerListElement>();
        // As with the entry pattern, the inactive copy is the model for the lines and must not
        // show as a server group.
        lineTemplate->SetActive(false);
    }
    screen->_toggleServerPrefab =
        MakeToggle(sp, "ServerTogglePrefab", "", {300.f, 32.f}, {0.f, -280.f}, check);
    screen->_btnConnect = MakeButton(sp, "BtnConnect", "Connect", {220.f, 56.f}, {110.f, -330.f}, main);
    screen->_btnBackFromServerList =
        MakeButton(sp, "BtnBack", "Back", {220.f, 56.f}, {-130.f, -330.f}, press);

    // Account panels of the other login roads, hidden until those roads show them.
    GameObject* otp = MakeChild(root, "OtpPanel", {480.f, 260.f});
    engine::ui::AddPanel(*otp, theme::Panel());
    screen->_otpPanel = otp;
    // The code field uses the plain style, so what is typed stays readable, while the password
    // fields below use the secret one.
    screen->_otpInput = MakeInputField(*otp, "OtpInput", {360.f, 48.f}, {0.f, 30.f}, entry, "Code");
    screen->_otpSend = MakeButton(*otp, "OtpSend", "Send", {160.f, 48.f}, {-90.f, -60.f}, main);
    screen->_otpCancel = MakeButton(*otp, "OtpCancel", "Cancel", {160.f, 48.f}, {90.f, -60.f}, refuse);
    otp->SetActive(false);

    GameObject* change = MakeChild(root, "ChangePasswordPanel", {480.f, 360.f});
    engine::ui::AddPanel(*change, theme::Panel());
    screen->_changePasswordPanel = change;
    screen->_txtCurrentPassword =
        MakeInputField(*change, "Current", {380.f, 44.f}, {0.f, 110.f}, secret, "Current password");
    screen->_txtNewPassword =
        MakeInputField(*change, "New", {380.f, 44.f}, {0.f, 50.f}, secret, "New password");
    screen->_txtNewPassword2 =
        MakeInputField(*change, "New2", {380.f, 44.f}, {0.f, -10.f}, secret, "New password again");
    screen->_btnChangePassword =
        MakeButton(*change, "BtnChange", "Change", {200.f, 48.f}, {0.f, -100.f}, main);
    // Switched off last, after its controls have been made and stored; the controller's fields
    // refer to them while the panel is hidden.
    change->SetActive(false);

    GameObject* remove = MakeChild(root, "DeleteAccountPanel", {480.f, 300.f});
    engine::ui::AddPanel(*remove, theme::Panel());
    screen->_deleteAccountPanel = remove;
    screen->_txtDeleteAccount = MakeLabel(*remove, "Text", {440.f, 80.f}, {0.f, 80.f}, 20.f, label);
    screen->_deleteAccountInput = MakeInputField(*remove, "Input", {380.f, 44.f}, {0.f, 0.f}, entry);
    screen->_btnDeleteAccountOK = MakeButton(*remove, "BtnOk", "OK", {160.f, 48.f}, {-90.f, -90.f}, main);
    screen->_btnDeleteAccountCancel =
        MakeButton(*remove, "BtnCancel", "Cancel", {160.f, 48.f}, {90.f, -90.f}, refuse);
    remove->SetActive(false);

    // The waiting overlay covers everything and takes every click.
    GameObject* waiting = MakeStretchedChild(root, "WaitingPanel");
    AddImage(*waiting, palette::kDim);
    MakeLabel(*waiting, "Text", {400.f, 60.f}, {}, 26.f, label, "Please wait...");
    screen->_waitingPanel = waiting;
    waiting->SetActive(false);
}

}  // namespace game
