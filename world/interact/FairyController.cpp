/*
 * Lets an equipped fairy collect chest loot for its wearer. Armour events set and clear _fairy,
 * and without one no loot list is requested and no chest is queued. A server reply fills the
 * chest's loot list and queues the chest; ClaimNext and ClaimChest then call each other in a
 * chain, one chest per delay, until the queue is empty. Initialize must run on an object below a
 * PlayerBase, or the armour events are not hooked up.
 */
#include "world/interact/FairyController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "net/Packets.h"
#include "world/interact/FairyBehaviour.h"
#include "world/interact/NpcDropChestInteractable.h"
#include "world/support/GameSend.h"
#include "world/units/PlayerBase.h"

namespace game {

FairyController::FairyController() {
    receivers_.AddForInstance(ReceiveTarget::FairyController_ReceivedFairyDropList,
                              &FairyController::ReceivedFairyDropList);
}

void FairyController::Initialize() {
    PlayerBase* wearer = GetComponentInParent<PlayerBase>();
    if (wearer == nullptr) {
        return;
    }
    wearer_ = engine::Handle<PlayerBase>(wearer);
    UnitArmorBehaviour* armor = &wearer->UnitArmorBehaviour;
    engine::Handle<FairyController> self(this);
    // The tokens are kept so that OnDestroy can remove these two listeners from the armour.
    equippedToken_ = armor->OnItemEquipped.Add([self](engine::GameObject* equipped, const ItemData* item) {
        if (FairyController* me = self.get()) {
            me->OnFairyEquipped(equipped, item);
        }
    });
    unequippedToken_ = armor->OnItemUnEquipped.Add([self](engine::GameObject* removed) {
        if (FairyController* me = self.get()) {
            me->OnFairyUnequipped(removed);
        }
    });
}

void FairyController::OnDestroy() {
    if (PlayerBase* wearer = wearer_.get()) {
        wearer->UnitArmorBehaviour.OnItemEquipped.Remove(equippedToken_);
        wearer->UnitArmorBehaviour.OnItemUnEquipped.Remove(unequippedToken_);
    }
    receivers_.Clear();
}

void FairyController::OnFairyEquipped(engine::GameObject* equipped, const ItemData*) {
    // The first fairy found is kept; later equip events change nothing until it is taken off.
    if (equipped == nullptr || _fairy) {
        return;
    }
    if (FairyBehaviour* fairy = equipped->GetComponentInChildren<FairyBehaviour>(true)) {
        _fairy = engine::Handle<FairyBehaviour>(fairy);
    }
}

void FairyController::OnFairyUnequipped(engine::GameObject* removed) {
    if (removed == nullptr) {
        return;
    }
    // Other armour pieces raise this event too, so the fairy is forgotten only when the removed
    // object holds that very one.
    if (FairyBehaviour* fairy = removed->GetComponentInChildren<FairyBehaviour>(true);
        fairy != nullptr && _fairy.get() == fairy) {
        _fairy.reset();
    }
}

void FairyController::ReqFairyLootList(NpcDropChestInteractable& chest) {
    if (_fairy) {
        GameSend::Send(vnet::Packets::DROP_LOOT_ITEM_LIST_FAIRY, chest.DropKey, true);
    }
}

void FairyController::ReceivedFairyDropList(vnet::PacketReader& reader) {
    // The reads follow the packet's field order: key, coins, count, then the entries.
    const std::string key = reader.ReadString();
    const int32_t coins = reader.ReadInt();
    const int32_t count = reader.ReadInt();
    NpcDropChestInteractable* chest = NpcDropChestInteractable::Find(key);
    if (chest == nullptr) {
        return;
    }
    if (coins == 0 && count == 0) {
        // An empty list is still a list: the chest now has its answer, and is not queued since
        // there is nothing to claim.
        chest->LootItemDatas.emplace();
        return;
    }
    chest->LootItemDatas = LootItemData::ReadList(reader, count);
    Add(*chest);
}

void FairyController::Add(NpcDropChestInteractable& chest) {
    if (!_fairy) {
        return;
    }
    Interactables.emplace_back(&chest);
    // A running chain will reach the new chest by itself; a second one would claim chests in
    // parallel.
    if (!_claiming) {
        ClaimNext();
    }
}

void FairyController::Remove(NpcDropChestInteractable& chest) {
    // Affects waiting chests only, as the one whose delay is running has already left the queue.
    std::erase_if(Interactables,
                  [&chest](const engine::Handle<NpcDropChestInteractable>& h) { return h.get() == &chest; });
}

void FairyController::ClaimNext() {
    if (Interactables.empty()) {
        // Lets the next Add start a new chain.
        _claiming = false;
        return;
    }
    engine::Handle<NpcDropChestInteractable> chest = Interactables.front();
    Interactables.pop_front();
    _claiming = true;
    engine::Handle<FairyController> self(this);
    engine::Tweens::DelayedCall(
        *this, kClaimDelay,
        [self, chest] {
            if (FairyController* me = self.get()) {
                me->ClaimChest(chest);
            }
        },
        true);
}

void FairyController::ClaimChest(const engine::Handle<NpcDropChestInteractable>& handle) {
    NpcDropChestInteractable* chest = handle.get();
    // The chest may have gone during the delay, hence the handle check.
    if (chest != nullptr && chest->LootItemDatas) {
        // Coins are requested under their own reserved id, before the items, which go by loot
        // index.
        GameSend::Send(vnet::Packets::DROP_LOOT_RECEIVE_ITEM, chest->DropKey, LootItemData::kCoinsItemID);
        for (const LootItemData& entry : *chest->LootItemDatas) {
            // An unset CanClaimItem lets through any entry that has an item.
            if (entry.Item && (!CanClaimItem || CanClaimItem(*entry.Item))) {
                GameSend::Send(vnet::Packets::DROP_LOOT_RECEIVE_ITEM, chest->DropKey, entry.LootIndex);
            }
        }
    }
    // Called even when the chest was gone; otherwise _claiming would stay true and the queue would
    // stall.
    ClaimNext();
}

}  // namespace game
