/*
 * Empties one dropped chest, a stage at a time: it opens the chest, reports what it holds, takes
 * the coins through their own slot, collects the rest and reports the bag slots that changed. A
 * stage that cannot act yet returns Waiting and is tried again on the next Step. The key taken at
 * the opening ties the later stages to that chest, and a subscription gathers the updated bag
 * slots in the meantime.
 */
#include "app/client/road/LootChestLeg.h"

#include <fmt/format.h>

#include "core/items/ItemsController.h"
#include "core/services/InventoryService.h"
#include "core/ui/widgets/UICustomButtonController.h"
#include "engine/GameObject.h"
#include "items/inventory/UIInventoryController.h"
#include "items/loot/UIDropController.h"
#include "items/widgets/UIItemBasev2.h"
#include "world/interact/LootItemData.h"
#include "world/interact/NpcDropChestInteractable.h"
#include "world/units/MainPlayer.h"

namespace app {

namespace {

using Progress = ZoneLeg::Progress;

// Coins are answered before the item table is asked. Without a controller or an entry for the id
// the number stands in, so an unknown 512 reads "item 512".
std::string ItemName(int32_t id) {
    if (id == game::LootItemData::kCoinsItemID) {
        return "coins";
    }
    game::ItemsController* items = game::ItemsController::instance();
    game::ItemDataPtr item = items != nullptr ? items->GetItem(id) : nullptr;
    return item ? item->Name : fmt::format("item {}", id);
}

// The filled slots of the window, left to right.
std::vector<game::UIItemBasev2*> ShownSlots(const game::UIDropController& loot) {
    std::vector<game::UIItemBasev2*> shown;
    for (const auto& handle : loot._items) {
        // Empty handles and inactive slots are both skipped, so the result's size is the number of
        // entries on show. Callers get plain pointers and therefore fetch the list anew in each
        // step instead of keeping it.
        if (game::UIItemBasev2* slot = handle.get(); slot != nullptr && slot->gameObject().activeSelf()) {
            shown.push_back(slot);
        }
    }
    return shown;
}

int32_t Coins() {
    const game::MainPlayer* me = game::MainPlayer::Instance();
    return me != nullptr ? me->iCoins.Value() : 0;
}

}  // namespace

// The callback captures this, so the leg has to stay at the same address for as long as the
// subscription lives.
LootChestLeg::LootChestLeg()
    : updates_(game::InventoryService::OnInventorySlotItemUpdated(),
               [this](int32_t slot) { updated_.push_back(slot); }) {}

std::string LootChestLeg::Waiting() const {
    switch (stage_) {
        case Stage::OpenChest:
            return "the dropped chest and its Open button";
        case Stage::ReadLoot:
            return "the loot window with the chest's list";
        case Stage::ClaimCoins:
        case Stage::AwaitCoins:
            return "the chest's coins to reach the player";
        case Stage::CollectAll:
        case Stage::AwaitEmpty:
            return "the chest to be emptied";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress LootChestLeg::Step(ZoneLegContext& context) {
    game::UIDropController* loot = game::UIDropController::instanceSafely();
    game::UICustomButtonController* button = game::UICustomButtonController::instanceSafely();
    // Checked ahead of the switch, so a missing controller holds up whichever stage the leg is in,
    // although the button serves only the opening.
    if (loot == nullptr || button == nullptr) {
        return Progress::Waiting;
    }
    switch (stage_) {
        case Stage::OpenChest: {
            // The cast gives null when the button currently stands for something other than a
            // dropped chest. The press comes last in the condition, so nothing is pressed before
            // the chest is selected and the button exists.
            auto* chest = dynamic_cast<game::NpcDropChestInteractable*>(button->Source.get());
            if (chest == nullptr || !chest->SelectedChest || !button->_btn ||
                !context.press(&button->_btn->gameObject())) {
                return Progress::Waiting;
            }
            // Kept because ReadLoot compares it with the window's key and AwaitEmpty looks the
            // chest up by it.
            key_ = chest->DropKey;
            context.say(fmt::format("loot: presses Open over chest {}", key_));
            stage_ = Stage::ReadLoot;
            return Progress::Acted;
        }
        case Stage::ReadLoot: {
            // The key has to match, or a list belonging to another chest could be reported as this
            // one's.
            if (!loot->IsShown() || loot->CurrentDropKey != key_ || ShownSlots(*loot).empty()) {
                return Progress::Waiting;
            }
            for (game::UIItemBasev2* slot : ShownSlots(*loot)) {
                context.say(
                    fmt::format("loot: the chest holds {} x{}", ItemName(slot->ItemID()), slot->ItemCount()));
            }
            context.picture(RoadScreen::ZoneLoot);
            stage_ = Stage::ClaimCoins;
            return Progress::Acted;
        }
        case Stage::ClaimCoins: {
            const std::vector<game::UIItemBasev2*> slots = ShownSlots(*loot);
            // Coins are looked for in the first shown slot only. Without them there the claim is
            // skipped, and the step still counts as Acted because the stage moved on.
            if (slots.empty() || slots.front()->ItemID() != game::LootItemData::kCoinsItemID) {
                stage_ = Stage::CollectAll;
                return Progress::Acted;
            }
            if (!context.press(&slots.front()->gameObject())) {
                return Progress::Waiting;
            }
            coinsBefore_ = Coins();
            context.say(fmt::format("loot: touches the {} coins", slots.front()->ItemCount()));
            stage_ = Stage::AwaitCoins;
            return Progress::Acted;
        }
        case Stage::AwaitCoins: {
            // A changed balance alone is not enough; the claim must have finished too. Going from
            // 100 to 150 with the claim still pending keeps waiting, and the first step after it
            // clears reports 100 -> 150.
            if (Coins() == coinsBefore_ || loot->ClaimPending()) {
                return Progress::Waiting;
            }
            context.say(fmt::format("loot: coins {} -> {}, {} entries left", coinsBefore_, Coins(),
                                    ShownSlots(*loot).size()));
            stage_ = Stage::CollectAll;
            return Progress::Acted;
        }
        case Stage::CollectAll:
            // A window that has already closed offers no button to press, so the leg goes straight
            // to waiting for the chest to vanish.
            if (!loot->IsShown()) {
                stage_ = Stage::AwaitEmpty;
                return Progress::Acted;
            }
            if (!context.press(ObjectOf(loot->_btnCollectAll))) {
                return Progress::Waiting;
            }
            // Forgets the slots reported so far, so the final report covers updates from this
            // press on.
            updated_.clear();
            context.say("loot: presses Collect All");
            stage_ = Stage::AwaitEmpty;
            return Progress::Acted;
        case Stage::AwaitEmpty: {
            if (loot->IsShown() || game::NpcDropChestInteractable::Find(key_) != nullptr) {
                return Progress::Waiting;
            }
            game::UIInventoryController* bag = game::UIInventoryController::instanceSafely();
            // Slots are read as they are now, not as they were when updated. One that is empty by
            // now is passed over, and one updated twice is listed twice.
            for (int32_t slot : updated_) {
                const game::UserItemData* record = bag != nullptr ? bag->GetUserItem(slot) : nullptr;
                if (record != nullptr && record->ItemID != 0) {
                    context.say(fmt::format("loot: the bag's slot {} holds {} x{}", slot,
                                            ItemName(record->ItemID), record->Count));
                }
            }
            context.say("loot: the chest is empty and gone");
            stage_ = Stage::Done;
            return Progress::Done;
        }
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
