#include "items/exchange/ExchangeLayout.h"

#include <string>

#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/window/UIWindow.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "items/exchange/UIItemExchangeController.h"
#include "items/widgets/ItemSlotLayout.h"
#include "items/widgets/ItemWindowKit.h"
#include "items/widgets/UIItemBasev2.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using itemkit::ActionButton;
using itemkit::Caption;
using itemkit::kPitch;
using itemkit::kSlot;

// A reward entry: a slot whose extra image is the toggle's check, shown while it is picked.
UIItemExchangeItemData* MakeRewardEntry(GameObject& parent, const engine::ui::SpritePtr& check) {
    UIItemExchangeItemData* made = nullptr;
    engine::Templates::Instantiate(
        [&made, &check](GameObject& root) {
            auto* rect = engine::ui::RectTransform::Of(root);
            if (rect == nullptr) {
                rect = root.AddComponent<engine::ui::RectTransform>();
            }
            rect->SetSizeDelta({kSlot, kSlot});
            UIItemBasev2* slot = MakeItemSlot(root, "Slot", kSlot);
            slot->SetExtraImageSprite(check);
            auto* toggle = slot->gameObject().AddComponent<engine::ui::Toggle>();
            toggle->SetGraphic(slot->ExtraImage());
            toggle->SetIsOnWithoutNotify(false);
            made = root.AddComponent<UIItemExchangeItemData>();
            made->_toggle = toggle;
            made->_itemBase = slot;
        },
        &parent, "RewardEntry");
    return made;
}

void BuildExchangeWindow(GameObject& root, ExchangeParts& parts) {
    UIWindow* frame = nullptr;
    GameObject* window = itemkit::Window(root, "UIItemExchange", "Item Exchange", {760.f, 440.f}, frame);
    auto* controller = window->AddComponent<UIItemExchangeController>();
    parts.exchange = controller;
    controller->_btnClose = frame->_btnClose;
    Caption(*window, "ExchangeLabel", {300.f, 32.f}, {32.f, 70.f}, 20.f, "Item to exchange");
    controller->_exchangeItemBase = SlotAt(*window, "ExchangeItem", {32.f, 108.f}, kSlot + 8.f);
    controller->_txtSelectItemCount =
        Caption(*window, "txtSelectItemCount", {400.f, 32.f}, {200.f, 124.f}, 22.f, "");
    Caption(*window, "RewardLabel", {300.f, 28.f}, {32.f, 200.f}, 18.f, "Rewards");
    GameObject* row = TopLeftChild(*window, "Rewards", {9 * kPitch, kPitch}, {32.f, 236.f});
    auto* group = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    group->SetSpacing(kPitch - kSlot);
    group->SetChildAlignment(engine::ui::TextAnchor::MiddleLeft);
    const engine::ui::SpritePtr check = itemkit::Mark("mark_picked", {0.95f, 0.78f, 0.25f, 0.45f});
    UIItemExchangeItemData* prefab = MakeRewardEntry(*row, check);
    prefab->gameObject().SetActive(false);
    controller->_exchangeItemDataPrefab = &prefab->gameObject();
    controller->_exchangeItemDataBuilder = [check](GameObject& parent) {
        return MakeRewardEntry(parent, check);
    };
    if (auto* rect = engine::ui::RectTransform::Of(*row)) {
        controller->_layoutGroup.emplace_back(rect);
    }
    controller->_btnExchange = ActionButton(*window, "btnExchange", "Exchange",
                                            {760.f - 32.f - 150.f, 440.f - 72.f}, theme::Action::Main);
    window->SetActive(false);
}

}  // namespace

ExchangeParts BuildItemExchanges(GameObject& interfaceRoot) {
    ExchangeParts parts;
    BuildExchangeWindow(interfaceRoot, parts);
    return parts;
}

}  // namespace game
