/*
 * Walks the bag through reading, equipping a weapon and drinking a potion, with one stage handled
 * per Step. Two sources feed it: the bag and tooltip controllers, which are polled, and the slot
 * update event, whose callback collects slot numbers in updated_ between steps. The equip and use
 * stages press a tooltip button and then wait until the bag's records show the effect, so a press
 * alone never counts as success. The slot, item and amount needed for that comparison are stored
 * when the item is tapped, before anything changes.
 */
#include "app/client/road/InventoryLeg.h"

#include <fmt/format.h>

#include "app/client/road/BagLooks.h"
#include "core/items/ItemsController.h"
#include "core/services/InventoryService.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/RichText.h"
#include "items/inventory/ItemAmount.h"
#include "items/inventory/UIInventoryController.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/widgets/UIItemBasev2.h"

namespace app {

namespace {

using Progress = ZoneLeg::Progress;
using game::UIInventoryController;

// Gives null for a missing record, for ItemID 0, which marks an empty slot, and while the item
// table does not exist, so callers need a single test.
game::ItemDataPtr ItemOf(const game::UserItemData* record) {
    game::ItemsController* items = game::ItemsController::instance();
    return record != nullptr && record->ItemID != 0 && items != nullptr ? items->GetItem(record->ItemID)
                                                                        : nullptr;
}

// A record whose item can't be resolved also reads "empty". Otherwise the text is name and amount,
// such as "Potion x5", with the amount in the form ShownAmount gives it.
std::string Describe(const game::UserItemData* record) {
    const game::ItemDataPtr item = ItemOf(record);
    if (!item) {
        return "empty";
    }
    return fmt::format("{} x{}", item->Name, game::ShownAmount(game::ItemAmount(*record, item.get())));
}

}  // namespace

// The callback only notes the slot number; reading and reporting are left to Step. It captures
// this, so the leg must stay at the same address for as long as updates_ is subscribed. Collecting
// starts with construction, well before the first stage runs.
InventoryLeg::InventoryLeg()
    : updates_(game::InventoryService::OnInventorySlotItemUpdated(),
               [this](std::int32_t slot) { updated_.push_back(slot); }) {}

std::string InventoryLeg::Waiting() const {
    switch (stage_) {
        case Stage::OpenBag:
        case Stage::ReadBag:
            return "the bag to open with the character's items";
        case Stage::TapWeapon:
            return "a weapon in the bag";
        case Stage::ReadTooltip:
        case Stage::Equip:
            return "the weapon's tooltip";
        case Stage::AwaitEquip:
            return "the server's slot updates for the equipped weapon";
        case Stage::TapPotion:
        case Stage::UsePotion:
            return "a potion in the bag and its tooltip";
        case Stage::AwaitUse:
            return "the server's slot update for the used potion";
        case Stage::CloseBag:
        case Stage::AwaitClosed:
            return "the bag to close";
        case Stage::Done:
            break;
    }
    return "nothing";
}

// Describes the slots as they are now, not as they were when each update came in: two updates of
// one slot between steps give two lines with the same contents. The list is emptied afterwards, so
// each update is told once.
void InventoryLeg::SayUpdates(ZoneLegContext& context) {
    UIInventoryController* bag = UIInventoryController::instanceSafely();
    for (std::int32_t slot : updated_) {
        context.say(fmt::format("inventory: the server updates slot {}: {}", slot,
                                Describe(bag != nullptr ? bag->GetUserItem(slot) : nullptr)));
    }
    updated_.clear();
}

ZoneLeg::Progress InventoryLeg::Step(ZoneLegContext& context) {
    UIInventoryController* bag = UIInventoryController::instanceSafely();
    game::UIItemTooltipController* tooltip = game::UIItemTooltipController::instanceSafely();
    // Only the bag is required up front. The tooltip may not exist yet, and the stages that read
    // it go through TooltipSettled first.
    if (bag == nullptr) {
        return Progress::Waiting;
    }
    const bool shown = bag->gameObject().activeInHierarchy();
    switch (stage_) {
        case Stage::OpenBag:
            // An empty record list means the character's items have not arrived, so the bag is not
            // opened before there is something to read.
            if (bag->UserItems().empty() || !context.press(BagOpener(*bag))) {
                return Progress::Waiting;
            }
            // Drops the updates gathered before the bag was opened; otherwise they would be told
            // later as if the equip had caused them.
            updated_.clear();
            stage_ = Stage::ReadBag;
            return Progress::Acted;
        case Stage::ReadBag: {
            if (!shown) {
                return Progress::Waiting;
            }
            int held = 0;
            // Runs over every record rather than just kBagFirst to kBagLast, so items held outside
            // the bag range count in held as well, while the free slot count comes from the bag
            // itself.
            for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(bag->UserItems().size()); ++slot) {
                if (ItemOf(bag->GetUserItem(slot))) {
                    ++held;
                    context.say(
                        fmt::format("inventory: slot {}: {}", slot, Describe(bag->GetUserItem(slot))));
                }
            }
            const std::string coins = bag->_txtCoin ? bag->_txtCoin->text() : std::string();
            context.say(fmt::format("inventory: {} items, {} free bag slots, {} coins", held,
                                    bag->GetEmptyCount(), coins));
            context.picture(app::RoadScreen::ZoneInventory);
            stage_ = Stage::TapWeapon;
            return Progress::Acted;
        }
        case Stage::TapWeapon:
            for (std::int32_t slot = UIInventoryController::kBagFirst;
                 slot <= UIInventoryController::kBagLast; ++slot) {
                const game::ItemDataPtr item = ItemOf(bag->GetUserItem(slot));
                // Takes the first weapon the character can put on; a negative equip position means
                // there is no slot for it. If its press fails, the next step searches again from
                // the start, so a bag that changed meanwhile is no problem.
                if (item && item->IsWeapon() && bag->GetValidEquipPos(*item) >= 0) {
                    if (!context.press(SlotObject(*bag, slot))) {
                        return Progress::Waiting;
                    }
                    weaponSlot_ = slot;
                    weaponId_ = item->ID;
                    // Kept from before the equip, so that AwaitEquip watches the slot the weapon
                    // was meant for even though the bag has changed by then.
                    wearSlot_ = bag->GetValidEquipPos(*item);
                    stage_ = Stage::ReadTooltip;
                    return Progress::Acted;
                }
            }
            return Progress::Waiting;
        case Stage::ReadTooltip:
            // The texts are read only once the tooltip has settled, since the tap that opened it
            // happened in an earlier step.
            if (!TooltipSettled(tooltip)) {
                return Progress::Waiting;
            }
            context.say("tooltip: " + engine::ui::StripRichText(tooltip->_txtItemName->text()) + " (" +
                        engine::ui::StripRichText(tooltip->_txtItemGrade->text()) + ")");
            for (const std::string& line : tooltip->ShownLines()) {
                context.say("tooltip: " + engine::ui::StripRichText(line));
            }
            context.picture(app::RoadScreen::ZoneItemTooltip);
            stage_ = Stage::Equip;
            return Progress::Acted;
        case Stage::Equip:
            // Checked anew because reading and equipping are separate steps and the tooltip may
            // have changed in between.
            if (!TooltipSettled(tooltip) || !context.press(ObjectOf(tooltip->_btnEquip._btn))) {
                return Progress::Waiting;
            }
            stage_ = Stage::AwaitEquip;
            return Progress::Acted;
        case Stage::AwaitEquip: {
            const game::UserItemData* worn = bag->GetUserItem(wearSlot_);
            // Updates are told as they come, even while the weapon is not yet in place. An equip
            // can touch two slots, the one left and the one filled, and these may arrive in
            // different steps.
            if (!updated_.empty()) {
                SayUpdates(context);
            }
            // The end of the stage is decided by the record in the wear slot, not by the number of
            // updates received.
            if (worn == nullptr || worn->ItemID != weaponId_) {
                return Progress::Waiting;
            }
            context.say(fmt::format("inventory: {} is worn in slot {}", Describe(worn), wearSlot_));
            stage_ = Stage::TapPotion;
            return Progress::Acted;
        }
        case Stage::TapPotion:
            // Tells updates that trail in after the equip and empties the list, so that they are
            // not taken for the potion's update in AwaitUse.
            SayUpdates(context);
            for (std::int32_t slot = UIInventoryController::kBagFirst;
                 slot <= UIInventoryController::kBagLast; ++slot) {
                const game::UserItemData* record = bag->GetUserItem(slot);
                const game::ItemDataPtr item = ItemOf(record);
                // Not every potion will do: the item's base must carry a skill, that is a SkillID
                // above 0.
                if (item && item->IsPotion() && item->ItemBase && item->ItemBase->SkillID > 0) {
                    if (!context.press(SlotObject(*bag, slot))) {
                        return Progress::Waiting;
                    }
                    potionSlot_ = slot;
                    // The amount before use is the yardstick for AwaitUse, so it has to be stored
                    // before the use button is pressed.
                    potionCount_ = game::ItemAmount(*record, item.get());
                    stage_ = Stage::UsePotion;
                    return Progress::Acted;
                }
            }
            return Progress::Waiting;
        case Stage::UsePotion:
            if (!TooltipSettled(tooltip) || !context.press(ObjectOf(tooltip->_btnUseSelf._btn))) {
                return Progress::Waiting;
            }
            context.say(fmt::format("inventory: uses {} on itself", Describe(bag->GetUserItem(potionSlot_))));
            stage_ = Stage::AwaitUse;
            return Progress::Acted;
        case Stage::AwaitUse: {
            const game::UserItemData* record = bag->GetUserItem(potionSlot_);
            const game::ItemDataPtr item = ItemOf(record);
            // Using up the last potion empties the slot, which counts as 0. A stack of 5 going to
            // 4 passes the test below, and so does a stack of 1 going to an empty slot.
            const std::int32_t left = item ? game::ItemAmount(*record, item.get()) : 0;
            // Both signs are needed: an update from the server and a changed amount. An update for
            // some other slot leaves the amount equal and the leg waiting.
            if (updated_.empty() || left == potionCount_) {
                return Progress::Waiting;
            }
            SayUpdates(context);
            stage_ = Stage::CloseBag;
            return Progress::Acted;
        }
        case Stage::CloseBag: {
            // The close button belongs to the UIWindow component on the bag's object, not to the
            // inventory controller.
            const auto* window = bag->gameObject().GetComponent<game::UIWindow>();
            if (window == nullptr || !context.press(ObjectOf(window->_btnClose))) {
                return Progress::Waiting;
            }
            stage_ = Stage::AwaitClosed;
            return Progress::Acted;
        }
        case Stage::AwaitClosed:
            // The value was taken at the top of this call, so the bag's closing is confirmed in a
            // later step than the press.
            if (shown) {
                return Progress::Waiting;
            }
            context.say("inventory: the bag is closed");
            stage_ = Stage::Done;
            return Progress::Done;
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
