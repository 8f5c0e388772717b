/*
 * Trades the chest in a fixed bag slot for one of its rewards, handling one stage per Step. The
 * bag leads to the tooltip, the tooltip to the exchange window, and the result is read back from
 * the same bag slot the chest lay in. Each stage tests that the window it needs is ready and puts
 * the press last in its condition, so nothing is pressed too early and a failed press is simply
 * repeated. The chest, its slot and the picked entry are constants of the class, so the leg
 * depends on the character holding exactly that item there.
 */
#include "app/client/road/ItemExchangeLeg.h"

#include <fmt/format.h>

#include "app/client/road/BagLooks.h"
#include "core/items/ItemsController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "items/exchange/UIItemExchangeController.h"
#include "items/inventory/UIInventoryController.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/widgets/UIItemBasev2.h"

namespace app {

namespace {

using Progress = ZoneLeg::Progress;

// Falls back to the number when the item table is absent or does not know the id, so a line can
// always be said. An id of 0 is not looked up and reads "item 0".
std::string NameOf(int32_t id) {
    game::ItemsController* items = game::ItemsController::instance();
    game::ItemDataPtr item = items != nullptr && id != 0 ? items->GetItem(id) : nullptr;
    return item ? item->Name : fmt::format("item {}", id);
}

// An absent record and an empty slot both come out as 0, which AwaitReward treats as no reward
// yet.
int32_t BagItem(const game::UIInventoryController& bag, int32_t slot) {
    const game::UserItemData* record = bag.GetUserItem(slot);
    return record != nullptr ? record->ItemID : 0;
}

}  // namespace

// Stages that wait for the same thing share a text: picking and exchanging both depend on the
// offer in the exchange window.
std::string ItemExchangeLeg::Waiting() const {
    switch (stage_) {
        case Stage::OpenBag:
        case Stage::TapChest:
            return "the bag with the hunter's chest";
        case Stage::PressExchange:
            return "the chest's tooltip and its Exchange button";
        case Stage::PickReward:
        case Stage::Exchange:
            return "the server's offer in the exchange window";
        case Stage::AwaitReward:
            return "the reward in the chest's bag slot";
        case Stage::CloseBag:
            return "the bag to close";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress ItemExchangeLeg::Step(ZoneLegContext& context) {
    game::UIInventoryController* bag = game::UIInventoryController::instanceSafely();
    game::UIItemTooltipController* tooltip = game::UIItemTooltipController::instanceSafely();
    game::UIItemExchangeController* window = game::UIItemExchangeController::instanceSafely();
    // All three controllers must exist from the first stage on, even though the tooltip and the
    // exchange window are used only later.
    if (bag == nullptr || tooltip == nullptr || window == nullptr) {
        return Progress::Waiting;
    }
    const bool bagShown = bag->gameObject().activeInHierarchy();
    switch (stage_) {
        case Stage::OpenBag:
            // The chest must lie in its slot and the exchange window must know it as exchangeable
            // before the bag is opened. The order matters: the press comes last and happens only
            // when both hold.
            if (BagItem(*bag, kChestSlot) != kChest || !window->IsExchangableItem(kChest) ||
                !context.press(BagOpener(*bag))) {
                return Progress::Waiting;
            }
            context.say("exchange: opens the bag");
            stage_ = Stage::TapChest;
            return Progress::Acted;
        case Stage::TapChest:
            // The slot can be tapped only after the bag has really appeared, which is at the
            // earliest in the step after the press that opened it.
            if (!bagShown || !context.press(SlotObject(*bag, kChestSlot))) {
                return Progress::Waiting;
            }
            context.say(fmt::format("exchange: taps {} in bag slot {}", NameOf(kChest), kChestSlot));
            stage_ = Stage::PressExchange;
            return Progress::Acted;
        case Stage::PressExchange:
            if (!TooltipSettled(tooltip) || !context.press(ObjectOf(tooltip->_btnExchange._btn))) {
                return Progress::Waiting;
            }
            context.say("exchange: presses Exchange in the tooltip");
            stage_ = Stage::PickReward;
            return Progress::Acted;
        case Stage::PickReward: {
            // The entries come with the server's offer, so the window can be visible while its
            // list is still short. With kPick at 1 the list needs at least two entries: a size of
            // 1 still waits, 2 goes on.
            if (!window->gameObject().activeInHierarchy() || window->_selectableItems.size() <= kPick) {
                return Progress::Waiting;
            }
            // Splits the stage over two steps. The first tells the offer and takes the picture
            // with nothing picked yet, and the next one picks; without the flag every retry of the
            // pick would repeat both.
            if (!pictured_) {
                std::string rewards;
                for (const auto& entry : window->_selectableItems) {
                    if (const game::UIItemBasev2* slot = entry ? entry->_itemBase.get() : nullptr) {
                        rewards += (rewards.empty() ? "" : ", ") +
                                   fmt::format("{} x{}", NameOf(slot->ItemID()), slot->ItemCount());
                    }
                }
                const engine::ui::Text* select = window->_txtSelectItemCount.get();
                // A window without a selection count text is told as "every one" in place of the
                // count.
                context.say(fmt::format("exchange: the chest offers {} ({})", rewards,
                                        select != nullptr ? select->text() : "every one"));
                context.picture(RoadScreen::ZoneExchange);
                pictured_ = true;
                return Progress::Acted;
            }
            const game::UIItemBasev2* pick = window->_selectableItems[kPick]->_itemBase.get();
            // The whole item widget is pressed, not its toggle; whether that selected the entry is
            // checked in the next stage.
            if (pick == nullptr || !context.press(&pick->gameObject())) {
                return Progress::Waiting;
            }
            context.say(fmt::format("exchange: picks {}", NameOf(pick->ItemID())));
            stage_ = Stage::Exchange;
            return Progress::Acted;
        }
        case Stage::Exchange: {
            // Exchange is pressed only once the entry's toggle is on, so the request can't go out
            // before the pick has taken effect. The entry is found by index again, which relies on
            // the offer staying in place since PickReward.
            const engine::ui::Toggle* picked = window->_selectableItems[kPick]->Toggle();
            if (picked == nullptr || !picked->isOn() || !context.press(ObjectOf(window->_btnExchange))) {
                return Progress::Waiting;
            }
            context.say("exchange: presses Exchange");
            stage_ = Stage::AwaitReward;
            return Progress::Acted;
        }
        case Stage::AwaitReward: {
            const int32_t now = BagItem(*bag, kChestSlot);
            // The slot may still hold the chest or be empty for a while during the trade. Ids of
            // 900600000 and 0 both keep the leg waiting; any other id is taken as the reward.
            if (now == kChest || now == 0) {
                return Progress::Waiting;
            }
            context.say(fmt::format("exchange: the bag's slot {} holds {}", kChestSlot, NameOf(now)));
            stage_ = Stage::CloseBag;
            return Progress::Acted;
        }
        case Stage::CloseBag: {
            game::UIWindow* frame = bag->gameObject().GetComponent<game::UIWindow>();
            // This stage is its own check: after a press stage_ stays here, and the leg is done
            // when a later step finds the bag hidden. A bag that is already hidden ends the leg
            // without a press.
            if (!bagShown) {
                stage_ = Stage::Done;
                return Progress::Done;
            }
            if (frame == nullptr || !context.press(ObjectOf(frame->_btnClose))) {
                return Progress::Waiting;
            }
            context.say("exchange: closes the bag");
            return Progress::Acted;
        }
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
