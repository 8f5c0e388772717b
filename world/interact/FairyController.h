// Claims dropped chests by itself while the local player wears an item that carries a fairy: each
// chest dropped asks the server for its list; the lists that come back are claimed one chest after
// another, half a second apart (the coins, then every known item the looting filter takes).
// Lives on the local player's object.
#pragma once

#include <deque>
#include <functional>

#include "core/items/ItemData.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace game {

class FairyBehaviour;
class NpcDropChestInteractable;
class PlayerBase;

class FairyController : public Singleton<FairyController> {
public:
    static constexpr float kClaimDelay = 0.5f;

    engine::Handle<FairyBehaviour> _fairy;
    std::deque<engine::Handle<NpcDropChestInteractable>> Interactables;
    bool _claiming = false;

    // The player's looting filter; without one every known item is taken.
    static inline std::function<bool(const ItemData&)> CanClaimItem;

    FairyController();

    // Follows what the player's armour (on this object or above it) puts on and takes off.
    void Initialize();
    void OnFairyEquipped(engine::GameObject* equipped, const ItemData* item);
    void OnFairyUnequipped(engine::GameObject* removed);
    void ReqFairyLootList(NpcDropChestInteractable& chest);
    void ReceivedFairyDropList(vnet::PacketReader& reader);
    void Add(NpcDropChestInteractable& chest);
    void Remove(NpcDropChestInteractable& chest);
    void ResetFairy() { Interactables.clear(); }

protected:
    void InitializeInstance() override {}
    void OnDestroy() override;

private:
    void ClaimNext();
    void ClaimChest(const engine::Handle<NpcDropChestInteractable>& chest);

    ReceiverSet receivers_;
    engine::Handle<PlayerBase> wearer_;
    std::size_t equippedToken_ = 0;
    std::size_t unequippedToken_ = 0;
};

}  // namespace game
