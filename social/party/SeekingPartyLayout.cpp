// The seeking-party window's layout: a framed window beside the friends
// window with the list of players looking for a party (name, class, level),
// the register or remove button and the whisper, invite and refresh buttons.
#include <string>

#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "social/SocialLayouts.h"
#include "social/party/UISeekingPartyController.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

constexpr float kWidth = 360.f;
constexpr float kHeight = 420.f;
constexpr float kRowHeight = 38.f;

using sociallayout::SmallButton;

// The controller gets this function as its row builder, and it turns the given object into one
// complete row. The row is 336 wide (360 less 24). With the x values as label centres, the name
// covers -160 to 0, the class 5 to 105 and the level 120 to 160, so widening one label means
// moving its neighbours.
void BuildRow(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({kWidth - 24.f, kRowHeight});
    root.AddComponent<engine::ui::LayoutElement>()->minHeight = kRowHeight;
    auto* row = root.AddComponent<UISeekingPartyElement>();
    row->_toggle = engine::ui::AddToggle(root, "", theme::Tab());
    engine::ui::TextStyle style = theme::Text().Aligned(TextAnchor::MiddleLeft);
    // The labels lie over the row's toggle, and with raycasts off they do not take the pointer
    // from it.
    style.raycastTarget = false;
    row->_txtCharacterName =
        engine::ui::MakeLabel(root, "txtName", {160.f, kRowHeight}, {-80.f, 0.f}, 18.f, style);
    // Names come from other players: shown as typed, never read as markup.
    row->_txtCharacterName->SetSupportRichText(false);
    row->_txtClass = engine::ui::MakeLabel(root, "txtClass", {100.f, kRowHeight}, {55.f, 0.f}, 17.f, style);
    row->_txtLevel = engine::ui::MakeLabel(root, "txtLevel", {40.f, kRowHeight}, {140.f, 0.f}, 17.f, style);
}

}  // namespace

void BuildSeekingPartyPanel(GameObject& root) {
    sociallayout::FramedWindow(root, {kWidth, kHeight}, "Party Finder");
    auto* panel = root.AddComponent<UISeekingPartyController>();
    panel->_btnClose = sociallayout::CloseButton(root, {kWidth, kHeight});

    GameObject* list = sociallayout::ListColumn(root, "Rows", 60.f, 58.f, 4.f);
    panel->_rowsParent = list;
    // This stores the address of BuildRow, not an object, so no row exists yet when the builder
    // returns.
    panel->_seekingPartyElementPrefab = &BuildRow;

    // The five buttons share this height: -420 / 2 + 32 = -178.
    const float y = -kHeight / 2.f + 32.f;
    // Register and Remove have the same size and position, so whoever drives the panel must show
    // just one of them at a time.
    panel->_btnRegister =
        SmallButton(root, "btnRegister", "Register", {90.f, 36.f}, {-125.f, y}, theme::Action::Main);
    panel->_btnRemove =
        SmallButton(root, "btnRemove", "Remove", {90.f, 36.f}, {-125.f, y}, theme::Action::Refuse);
    panel->_btnWhisper = SmallButton(root, "btnWhisper", "PM", {56.f, 36.f}, {-45.f, y});
    panel->_btnInvite = SmallButton(root, "btnInvite", "Invite", {70.f, 36.f}, {25.f, y});
    panel->_btnRefresh = SmallButton(root, "btnRefresh", "Refresh", {80.f, 36.f}, {110.f, y});
}

}  // namespace game
