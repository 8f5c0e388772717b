/*
 * Lays out the loot window and hands its widgets to UIDropController, which does the rest at run
 * time. The controller finds its slots by position in _items, so the order of the loop is the
 * order in which loot fills the row. The handles have to be set before InitializeInstance wires
 * them up, because a handle that is empty there is skipped.
 */
#include "items/loot/LootLayout.h"

#include <string>

#include "core/ui/theme/Theme.h"
#include "core/ui/window/UIWindow.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "items/loot/UIDropController.h"
#include "items/widgets/ItemSlotLayout.h"
#include "items/widgets/UIItemBasev2.h"

namespace game {

namespace {
constexpr int kSlots = 8;
constexpr float kSlot = 72.f;
constexpr float kGap = 10.f;
}  // namespace

UIDropController* BuildLootWindow(engine::GameObject& interfaceRoot) {
    // Eight slots at a pitch of 82 plus 40 for margins give 696.
    constexpr float kWidth = kSlots * (kSlot + kGap) + 40.f;
    constexpr float kHeight = 250.f;
    engine::GameObject* window = engine::ui::MakePanel(interfaceRoot, "UIDrop", {kWidth, kHeight},
                                                       {-470.f, 170.f}, theme::Panel(), std::string("Loot"));
    auto* frame = window->AddComponent<UIWindow>();
    auto* loot = window->AddComponent<UIDropController>();
    loot->_window = engine::Handle<UIWindow>(frame);
    for (int i = 0; i < kSlots; ++i) {
        // Positions count from the window's centre: slot 0 lands at -348 + 20 + 36 = -292 and slot
        // 7 at 282.
        const float x = -kWidth / 2.f + 20.f + kSlot / 2.f + i * (kSlot + kGap);
        UIItemBasev2* slot = MakeItemSlot(*window, "Loot" + std::to_string(i), kSlot, {x, 10.f});
        // A slot stays hidden until Fill has an entry for it.
        slot->gameObject().SetActive(false);
        loot->_items.emplace_back(slot);
    }
    loot->_btnCollectAll = engine::Handle<engine::ui::Button>(
        engine::ui::MakeButton(*window, "btnCollectAll", "Collect All", {190.f, 50.f},
                               {-110.f, -kHeight / 2.f + 40.f}, theme::Button(theme::Action::Main, 20.f)));
    loot->_btnClose = engine::Handle<engine::ui::Button>(
        engine::ui::MakeButton(*window, "btnClose", "Close", {150.f, 50.f}, {110.f, -kHeight / 2.f + 40.f},
                               theme::Button(theme::Action::Refuse, 20.f)));
    engine::ui::Text* status = engine::ui::MakeLabel(*window, "txtStatus", {kWidth - 40.f, 30.f}, {0.f, 68.f},
                                                     18.f, theme::ErrorText(), "");
    status->SetRaycastTarget(false);
    loot->_txtStatus = engine::Handle<engine::ui::Text>(status);
    return loot;
}

}  // namespace game
