/*
 * Builds two panels about another player: a row of buttons under the target bar, and a window with
 * a name, a grid of item slots and a close button. Each builder makes the object, adds its
 * controller and then fills that controller's public handles. The controllers later wire clicks
 * and write contents through these handles, so a widget left out of them gets neither.
 */
#include "hud/target/TargetLayouts.h"

#include <string>

#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "hud/panels/CornerChild.h"
#include "hud/target/UIOtherCharacterInfoController.h"
#include "hud/target/UITargetDetailController.h"
#include "items/widgets/ItemSlotLayout.h"
#include "items/widgets/UIItemBasev2.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

// Where the target bar stands, so the panel sits just under it.
constexpr float kTargetBarTop = 10.f;
constexpr float kTargetBarHeight = 100.f;
constexpr Vector2 kDetailButton{120.f, 36.f};

}  // namespace

void BuildTargetDetail(GameObject& root) {
    // A row under the target bar, as wide as the buttons it shows (the task bar and the left-top
    // buttons keep the space beside the bar).
    constexpr float kPadding = 6.f;
    // Starts as one button with its padding, 132 by 48, at 10 + 100 + 6 = 116 below the top edge.
    GameObject* object = MakeCornerChild(root, "UITargetDetail", {0.5f, 1.f},
                                         {kDetailButton.x + 2.f * kPadding, kDetailButton.y + 2.f * kPadding},
                                         {0.f, -kTargetBarTop - kTargetBarHeight - 6.f});
    engine::ui::AddImage(
        *object, engine::Color(palette::kPanelDeep.r, palette::kPanelDeep.g, palette::kPanelDeep.b, 0.85f));
    auto* row = object->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->SetPadding({kPadding, kPadding, kPadding, kPadding});
    row->SetSpacing(kPadding);
    row->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    // With control and expansion off, the group only places the buttons and they keep their own
    // 120 by 36.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    auto* fitter = object->AddComponent<engine::ui::ContentSizeFitter>();
    // Only the width follows the contents; the height stays 48. Four buttons give 4 * 120 + 3 * 6
    // + 12 = 510, the collapsed panel's single one gives 132.
    fitter->horizontalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    auto* panel = object->AddComponent<UITargetDetailController>();
    const auto button = [&](const char* name, const char* caption, theme::Action action) {
        // No position is given because the row sets it; the calls below run from left to right.
        return engine::ui::MakeButton(*object, name, caption, kDetailButton, {}, theme::Button(action, 17.f));
    };
    panel->_btnOpenTargetInfo = button("btnOpenTargetInfo", "Details", theme::Action::Main);
    panel->_btnSendParty = button("btnSendParty", "Invite", theme::Action::Normal);
    panel->_btnWhisper = button("btnWhisper", "Message", theme::Action::Normal);
    panel->_btnCharacterInfo = button("btnCharacterInfo", "Equipment", theme::Action::Normal);
    panel->_btnCloseTargetInfo = button("btnCloseTargetInfo", "Hide", theme::Action::Refuse);
}

void BuildOtherCharacterInfo(GameObject& root) {
    constexpr int kColumns = 7;
    constexpr float kSlot = 60.f;
    constexpr float kGap = 8.f;
    // 7 * 60 + 6 * 8 = 468, which makes the window 516 by 598. The same figure serves for the
    // height, which holds only while 49 slots fill seven rows of seven.
    constexpr float kGrid = kColumns * kSlot + (kColumns - 1) * kGap;
    constexpr Vector2 kSize{kGrid + 48.f, kGrid + 130.f};
    GameObject* window = engine::ui::MakePanel(root, "UIOtherCharacterInfo", kSize, {-300.f, -30.f},
                                               theme::Panel(), std::string("Equipment"));
    auto* frame = window->AddComponent<UIWindow>();
    auto* info = window->AddComponent<UIOtherCharacterInfoController>();
    info->_window = engine::Handle<UIWindow>(frame);
    engine::ui::Text* name = engine::ui::MakeLabel(*window, "txtCharacterName", {kGrid, 30.f},
                                                   {0.f, kSize.y / 2.f - 70.f}, 22.f, theme::Text());
    // Another player's name: shown as it was typed, never read as markup.
    name->SetSupportRichText(false);
    name->SetRaycastTarget(false);
    info->_txtCharacterName = engine::Handle<engine::ui::Text>(name);
    // Centre of the first row: 299 - 100 - 30 = 169. The grid then runs from 199 down to -269, 30
    // above the window's lower edge.
    const float top = kSize.y / 2.f - 100.f - kSlot / 2.f;
    for (std::size_t i = 0; i < UIOtherCharacterInfoController::kSlotCount; ++i) {
        // Slot 0 stands at (-204, 169), slot 8 at (-136, 101) and slot 48 at (204, -239).
        const float x = -kGrid / 2.f + kSlot / 2.f + static_cast<float>(i % kColumns) * (kSlot + kGap);
        const float y = top - static_cast<float>(i / kColumns) * (kSlot + kGap);
        // The position in this list ties a slot to the server's answer: record i goes into entry
        // i, so the order of adding matters.
        info->_itemBases.emplace_back(MakeItemSlot(*window, "Slot" + std::to_string(i), kSlot, {x, y}));
    }
    frame->_btnClose = engine::ui::MakeButton(*window, "btnClose", "X", {44.f, 40.f},
                                              {kSize.x / 2.f - 34.f, kSize.y / 2.f - 26.f},
                                              theme::Button(theme::Action::Refuse, 20.f));
}

}  // namespace game
