/*
 * Builds four exchange windows out of widgets and hands their controllers back in one
 * ExchangeParts. Each builder gets a framed window from itemkit, adds the controller to the
 * window's object, then creates labels, slots and buttons and stores the ones the controller needs
 * in its public fields. The controllers find their widgets through those fields, so a widget left
 * out here is simply an empty handle there. Two builders also return their frame, because
 * BuildItemExchanges enters those windows in the NPC talk table. Positions are fixed numbers, so
 * moving one element means checking its neighbours.
 */
#include "items/exchange/ExchangeLayout.h"

#include <string>

#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/window/UIWindow.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "items/exchange/UIChaoticGeneratorController.h"
#include "items/exchange/UICrossExchangeController.h"
#include "items/exchange/UIItemExchangeController.h"
#include "items/exchange/UIShojinController.h"
#include "items/widgets/ItemSlotLayout.h"
#include "items/widgets/ItemWindowKit.h"
#include "items/widgets/UIItemBasev2.h"
#include "items/widgets/UIMoveArea.h"
#include "world/interact/NpcInteractionController.h"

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
    // Filled by the callback while Instantiate runs and returned straight after. The callback's
    // reference captures are valid only for that call, so it must not be kept.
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
            // The toggle sits on the slot's object, not on the entry's root, and uses the slot's
            // extra image as its graphic. Picking the entry therefore shows the check over the
            // item without touching the item's own picture.
            auto* toggle = slot->gameObject().AddComponent<engine::ui::Toggle>();
            toggle->SetGraphic(slot->ExtraImage());
            toggle->SetIsOnWithoutNotify(false);
            // The data component goes on the root and links to the toggle and the slot one level
            // below, so whoever holds the entry reaches both without searching its children.
            made = root.AddComponent<UIItemExchangeItemData>();
            made->_toggle = toggle;
            made->_itemBase = slot;
        },
        &parent, "RewardEntry");
    return made;
}

// Returns nothing, unlike the two NPC windows, since this one gets no entry in the talk table. The
// frame comes back through the last argument of Window and is needed here for its close button,
// which the controller shares.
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
    // The spacing is what a pitch leaves beside a slot, so entries start one kPitch apart. A strip
    // of nine pitches thus takes nine entries, with one gap to spare at the end.
    GameObject* row = TopLeftChild(*window, "Rewards", {9 * kPitch, kPitch}, {32.f, 236.f});
    auto* group = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    group->SetSpacing(kPitch - kSlot);
    group->SetChildAlignment(engine::ui::TextAnchor::MiddleLeft);
    const engine::ui::SpritePtr check = itemkit::Mark("mark_picked", {0.95f, 0.78f, 0.25f, 0.45f});
    // The model entry lives in the row but is switched off, so it is not one of the visible
    // rewards. The controller gets it as an object and also gets a builder that makes entries of
    // the same shape; a change to MakeRewardEntry reaches both.
    UIItemExchangeItemData* prefab = MakeRewardEntry(*row, check);
    prefab->gameObject().SetActive(false);
    controller->_exchangeItemDataPrefab = &prefab->gameObject();
    // The check sprite is captured by value because the controller keeps this builder after the
    // function and its local variables are gone.
    controller->_exchangeItemDataBuilder = [check](GameObject& parent) {
        return MakeRewardEntry(parent, check);
    };
    if (auto* rect = engine::ui::RectTransform::Of(*row)) {
        controller->_layoutGroup.emplace_back(rect);
    }
    // Works out to x = 760 - 32 - 150 = 578 and y = 440 - 72 = 368. The first figures repeat the
    // window size given above, so a resized window needs both places changed.
    controller->_btnExchange = ActionButton(*window, "btnExchange", "Exchange",
                                            {760.f - 32.f - 150.f, 440.f - 72.f}, theme::Action::Main);
    window->SetActive(false);
}

// Shared by the combination, generator and cross windows. Their right column starts at 560 and its
// widest parts are 440, so it ends at 560 + 440 = 1000 and leaves 40 to the frame's right edge.
constexpr float kWidth = 1040.f;
constexpr float kHeight = 600.f;
constexpr float kRight = 560.f;
constexpr float kButtonsTop = 470.f;

// The zone a dragged bag item is dropped on, drawn faintly while a drag lasts.
UIMoveArea* DropZone(GameObject& window, Vector2 size, Vector2 offset) {
    // Size and offset are the caller's, as the zone has to cover the target slots of that window.
    // It starts inactive, so the tint is not seen until something switches the zone on.
    GameObject* zone = TopLeftChild(window, "MoveArea", size, offset);
    engine::ui::AddImage(*zone, engine::Color{0.95f, 0.78f, 0.25f, 0.12f});
    zone->SetActive(false);
    return zone->AddComponent<UIMoveArea>();
}

// Returns the frame, not the controller, because the talk table stores UIWindow handles. The
// controller travels through parts.
UIWindow* BuildCombinationWindow(GameObject& root, ExchangeParts& parts) {
    UIWindow* frame = nullptr;
    GameObject* window = itemkit::Window(root, "UIShojin", "Item Combination", {kWidth, kHeight}, frame);
    auto* controller = window->AddComponent<UIShojinController>();
    parts.combination = controller;
    controller->_inventoryItems = itemkit::BagWidgets(*window);
    Caption(*window, "CombinationLabel", {400.f, 28.f}, {kRight, 72.f}, 18.f,
            "Drag the items to combine here");
    controller->_combinationItems = itemkit::SlotRow(*window, "CombinationSlot", 8, {kRight + 40.f, 104.f});
    // Covers x from 560 to 1000 and y from 96 to 256. That takes in the slot row, which begins at
    // 600, 104, and stops short of the preview label at 270. Moving the row means moving the zone
    // with it.
    controller->_moveArea = DropZone(*window, {440.f, 160.f}, {kRight, 96.f});
    Caption(*window, "PreviewLabel", {120.f, 28.f}, {kRight, 270.f}, 18.f, "Preview");
    controller->_previewItem = SlotAt(*window, "PreviewItem", {kRight, 300.f}, kSlot);
    controller->_txtRate =
        Caption(*window, "txtRate", {200.f, 32.f}, {kRight + 80.f, 316.f}, 20.f, "Rate : --");
    Caption(*window, "ResultLabel", {120.f, 28.f}, {kRight + 330.f, 270.f}, 18.f, "Result");
    controller->_resultItem = SlotAt(*window, "ResultItem", {kRight + 330.f, 300.f}, kSlot);
    GameObject* barBack = TopLeftChild(*window, "ResultBar", {440.f, 18.f}, {kRight, 400.f});
    engine::ui::AddImage(*barBack, palette::kPanelDeep)->SetRaycastTarget(false);
    GameObject* barFill = engine::ui::MakeStretchedChild(*barBack, "Fill");
    // The coloured part is a stretched child over the dark back, so it follows the back's size. A
    // fill amount crops only an image of the Filled type, which is why type and method are set
    // with it; at 0 the bar looks empty.
    engine::ui::Image* bar = engine::ui::AddImage(*barFill, engine::Color::white());
    bar->SetRaycastTarget(false);
    bar->SetType(engine::ui::Image::Type::Filled);
    bar->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.f);
    controller->_imgSuccessFail = bar;
    controller->_btnFormula =
        ActionButton(*window, "btnFormula", "Formula", {kRight, kButtonsTop}, theme::Action::Normal);
    controller->_btnCombination = ActionButton(*window, "btnCombination", "Combine",
                                               {kRight + 145.f, kButtonsTop}, theme::Action::Main);
    controller->_btnCancel =
        ActionButton(*window, "btnCancel", "Cancel", {kRight + 290.f, kButtonsTop}, theme::Action::Refuse);
    controller->_movingItemIcon = itemkit::DraggingIcon(*window);
    // Hidden last, once the handles above are stored, so the window is complete before anything
    // can open it.
    window->SetActive(false);
    return frame;
}

// No quantity prompt is stored here. The controller's InitializeInstance looks for the game's
// shared one when its handle is empty.
UIWindow* BuildGeneratorWindow(GameObject& root, ExchangeParts& parts) {
    UIWindow* frame = nullptr;
    GameObject* window =
        itemkit::Window(root, "UIChaoticGenerator", "Chaotic Generator", {kWidth, kHeight}, frame);
    auto* controller = window->AddComponent<UIChaoticGeneratorController>();
    parts.generator = controller;
    controller->_inventoryItems = itemkit::BagWidgets(*window);
    Caption(*window, "InputLabel", {400.f, 28.f}, {kRight, 72.f}, 18.f, "Drag the generator items here");
    controller->_exchangeItem = SlotAt(*window, "ExchangeItem", {kRight + 180.f, 112.f}, kSlot + 8.f);
    // Spans y from 100 to 210 around the input slot at 112, and ends above the display row, which
    // starts at 240.
    controller->_moveArea = DropZone(*window, {440.f, 110.f}, {kRight, 100.f});
    GameObject* row = TopLeftChild(*window, "Display", {440.f, kPitch + 24.f}, {kRight, 240.f});
    engine::ui::AddImage(*row, palette::kPanelDeep)->SetRaycastTarget(false);
    // The slots land at x = 60, 190 and 320, and the middle one is 8 larger. The order of
    // insertion matters: the controller writes the server's result into index 1, so that index has
    // to stay the middle slot.
    for (int k = 0; k < 3; ++k) {
        controller->_animationItems.emplace_back(SlotAt(
            *row, "DisplaySlot" + std::to_string(k), {60.f + k * 130.f, 12.f}, kSlot + (k == 1 ? 8.f : 0.f)));
    }
    // The two offsets are 220 apart and each toggle is 200 wide, which leaves 20 between them.
    // Clearing the first one switches the controller to automatic sending; the second is sent
    // along with each exchange.
    GameObject* modes = TopLeftChild(*window, "Modes", {440.f, 40.f}, {kRight, 380.f});
    controller->_toggleManuel = engine::ui::MakeToggle(*modes, "toggleManuel", "Manual", {200.f, 36.f},
                                                       {-110.f, 0.f}, theme::Checkbox());
    controller->_toggleStockInnHostes = engine::ui::MakeToggle(
        *modes, "toggleStockInnHostes", "Keep in stock", {200.f, 36.f}, {110.f, 0.f}, theme::Checkbox());
    controller->_btnStart =
        ActionButton(*window, "btnStart", "Start", {kRight, kButtonsTop}, theme::Action::Main);
    controller->_btnStop =
        ActionButton(*window, "btnStop", "Stop", {kRight + 290.f, kButtonsTop}, theme::Action::Refuse);
    controller->_draggingImage = itemkit::DraggingIcon(*window);
    window->SetActive(false);
    return frame;
}

void BuildCrossWindow(GameObject& root, ExchangeParts& parts) {
    UIWindow* frame = nullptr;
    GameObject* window = itemkit::Window(root, "UICrossExchange", "Cross Exchange", {kWidth, kHeight}, frame);
    auto* controller = window->AddComponent<UICrossExchangeController>();
    parts.cross = controller;
    controller->_inventoryItemBases = itemkit::BagWidgets(*window);
    // This sprite is a picture and a flag at once. The controller recognises a bag slot that
    // cannot be chosen by comparing its extra image with it, so other marks on these slots need a
    // different sprite.
    controller->_passiveSprite = itemkit::Marks().disabled;
    controller->_txtENDesc = Caption(*window, "txtENDesc", {440.f, 28.f}, {kRight, 68.f}, 16.f, "");
    controller->_txtTRDesc = Caption(*window, "txtTRDesc", {440.f, 28.f}, {kRight, 94.f}, 16.f, "");
    Caption(*window, "CurrentLabel", {160.f, 28.f}, {kRight, 126.f}, 18.f, "Your item");
    controller->_currentItem = SlotAt(*window, "CurrentItem", {kRight, 156.f}, kSlot + 8.f);
    Caption(*window, "NewLabel", {160.f, 28.f}, {kRight + 300.f, 126.f}, 18.f, "Becomes");
    controller->_newItem = SlotAt(*window, "NewItem", {kRight + 300.f, 156.f}, kSlot + 8.f);
    // The rate and cost texts stand between the two item slots: they start at x = 660 and are 140
    // wide, so they end at 800, before the second slot at 860.
    Caption(*window, "RateLabel", {140.f, 28.f}, {kRight + 100.f, 150.f}, 18.f, "Success Rate");
    controller->_txtSuccessRate =
        Caption(*window, "txtSuccessRate", {140.f, 28.f}, {kRight + 100.f, 176.f}, 20.f, "-");
    Caption(*window, "CoinsLabel", {140.f, 28.f}, {kRight + 100.f, 204.f}, 18.f, "Coins");
    controller->_txtNeedCoins =
        Caption(*window, "txtNeedCoins", {140.f, 28.f}, {kRight + 100.f, 230.f}, 20.f, "-");
    Caption(*window, "TargetsLabel", {300.f, 28.f}, {kRight, 270.f}, 18.f, "It can become");
    controller->_availableItemBases = itemkit::SlotRow(*window, "TargetSlot", 4, {kRight, 300.f});
    // Taken from the row itself so that a page and the visible slots stay equal in number.
    // ShowPage drops ids beyond the last slot, so a larger page would hide some targets.
    controller->_availableItems._pageItemsCount = static_cast<int>(controller->_availableItemBases.size());
    controller->_availableItems._btnPageDown =
        ActionButton(*window, "btnPageDown", "<", {kRight, 384.f}, theme::Action::Normal);
    controller->_availableItems._txtPage = Caption(*window, "txtPage", {120.f, 48.f}, {kRight + 160.f, 384.f},
                                                   20.f, "", engine::ui::TextAnchor::MiddleCenter);
    controller->_availableItems._btnPageUp =
        ActionButton(*window, "btnPageUp", ">", {kRight + 290.f, 384.f}, theme::Action::Normal);
    controller->_btnExchange =
        ActionButton(*window, "btnExchange", "Exchange", {kRight + 145.f, kButtonsTop}, theme::Action::Main);
    // Its active state is how the controller knows a request is open, so it must start inactive. A
    // window that began with it shown would ignore clicks until the timeout.
    GameObject* waiting = TopLeftChild(*window, "WaitingPanel", {440.f, 48.f}, {kRight, 524.f});
    Caption(*waiting, "WaitingText", {440.f, 48.f}, {}, 18.f, "Waiting for the server...",
            engine::ui::TextAnchor::MiddleCenter);
    waiting->SetActive(false);
    controller->_waitingPanel = waiting;
    // An empty anchor. The controller hangs the result box under it and centres the box on it, so
    // moving this child moves the box.
    GameObject* boxes = engine::ui::MakeChild(*window, "MessageBoxPlace", {10.f, 10.f});
    controller->_messageboxTransform = engine::ui::RectTransform::Of(*boxes);
    window->SetActive(false);
}

}  // namespace

// The windows are built whether or not an NPC controller exists; only the registration depends on
// it.
ExchangeParts BuildItemExchanges(GameObject& interfaceRoot) {
    ExchangeParts parts;
    BuildExchangeWindow(interfaceRoot, parts);
    UIWindow* combination = BuildCombinationWindow(interfaceRoot, parts);
    UIWindow* generator = BuildGeneratorWindow(interfaceRoot, parts);
    BuildCrossWindow(interfaceRoot, parts);
    // The controller has to exist by now, since the search is done once. Without it the two
    // windows are still returned in parts but no NPC type leads to them. Assigning by key replaces
    // an earlier entry for the same type.
    if (auto* talks = engine::FindFirstObjectOfType<NpcInteractionController>(true)) {
        talks->_npcTypes[ExchangeNpcTypes::kCombination] = engine::Handle<UIWindow>(combination);
        talks->_npcTypes[ExchangeNpcTypes::kChaoticGenerator] = engine::Handle<UIWindow>(generator);
    }
    return parts;
}

}  // namespace game
