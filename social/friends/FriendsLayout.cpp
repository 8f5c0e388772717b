// The friends panel's layout: a framed window in the middle left of the game
// screen with a page of friend rows, the page number between its two arrows,
// and the add, remove, whisper, invite and refresh buttons.
#include <string>

#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "social/SocialLayouts.h"
#include "social/friends/UIFriendsController.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

constexpr float kWidth = 380.f;
constexpr float kRowHeight = 40.f;
constexpr float kTop = 60.f;

using sociallayout::SmallButton;

}  // namespace

void BuildFriendsPanel(GameObject& root, int rows) {
    // Each row takes its height plus a gap of 4. Five rows give 5 * 44 = 220, and the window
    // becomes 60 + 220 + 110 = 390 high; the 110 holds the pager and the action buttons.
    const float listHeight = static_cast<float>(rows) * (kRowHeight + 4.f);
    const float height = kTop + listHeight + 110.f;
    sociallayout::FramedWindow(root, {kWidth, height}, "Friends");
    // The handles filled in below must be in place by the time InitializeInstance runs, because it
    // wires the buttons and refreshes the rows.
    auto* panel = root.AddComponent<UIFriendsController>();
    panel->_btnClose = sociallayout::CloseButton(root, {kWidth, height});

    engine::ui::TextStyle nameStyle = theme::Text().Aligned(TextAnchor::MiddleLeft);
    nameStyle.raycastTarget = false;
    for (int i = 0; i < rows; ++i) {
        GameObject* object =
            engine::ui::MakeChild(root, "Friend" + std::to_string(i), {kWidth - 24.f, kRowHeight});
        auto* rect = RectTransform::Of(*object);
        rect->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
        rect->SetPivot({0.5f, 1.f});
        // Measured down from the window's top edge: row 2 sits at -60 - 2 * 44 = -148.
        rect->SetAnchoredPosition({0.f, -kTop - static_cast<float>(i) * (kRowHeight + 4.f)});
        auto* row = object->AddComponent<UIFriendLineElement>();
        row->_selectToggle = engine::ui::AddToggle(*object, "", theme::Tab());
        row->_txtName = engine::ui::MakeLabel(*object, "txtName", {kWidth - 60.f, kRowHeight}, {0.f, 0.f},
                                              19.f, nameStyle);
        // Names come from other players: shown as typed, never read as markup.
        row->_txtName->SetSupportRichText(false);
        // Hidden until RefreshPage has a friend to put in it.
        object->SetActive(false);
        panel->_friendLineElements.emplace_back(row);
    }

    // From here positions count from the window's centre. With five rows: 195 - 60 - 220 - 24 =
    // -109, and the action buttons follow at -155.
    const float pagerY = height / 2.f - kTop - listHeight - 24.f;
    // btnDown goes to the previous page and btnUp to the next, hence the arrows.
    panel->_btnDown = SmallButton(root, "btnDown", "<", {44.f, 34.f}, {-70.f, pagerY});
    engine::ui::TextStyle pageStyle = theme::Text();
    pageStyle.raycastTarget = false;
    panel->_txtPage =
        engine::ui::MakeLabel(root, "txtPage", {80.f, 34.f}, {0.f, pagerY}, 19.f, pageStyle, "1");
    panel->_btnUp = SmallButton(root, "btnUp", ">", {44.f, 34.f}, {70.f, pagerY});

    const float actionsY = pagerY - 46.f;
    // Offsets are picked by hand to fit the widths: Add spans -176 to -112 and Remove starts at
    // -110. Widening one button means moving its neighbours.
    panel->_btnRegister = SmallButton(root, "btnRegister", "Add", {64.f, 36.f}, {-144.f, actionsY});
    panel->_btnDelete =
        SmallButton(root, "btnDelete", "Remove", {80.f, 36.f}, {-70.f, actionsY}, theme::Action::Refuse);
    panel->_btnPrivate = SmallButton(root, "btnPrivate", "PM", {56.f, 36.f}, {0.f, actionsY});
    panel->_btnParty = SmallButton(root, "btnParty", "Party", {64.f, 36.f}, {64.f, actionsY});
    panel->_btnRefresh = SmallButton(root, "btnRefresh", "Refresh", {80.f, 36.f}, {140.f, actionsY});
}

}  // namespace game
