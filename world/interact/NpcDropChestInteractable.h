// The loot chest a dead monster leaves: it rides on its NPC until the server drops it, then stands
// as a chest model of its size at the NPC's feet for 25 s, openable after its first second. The
// local player's frame step offers "Open" over the nearest chest within reach; opening asks the
// server for the chest's contents, which the loot window shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/world/Collider.h"
#include "world/interact/InteractableBase.h"
#include "world/interact/LootItemData.h"

namespace game {

class NpcDropChestInteractable : public InteractableBase<MainPlayer> {
public:
    static constexpr float kChestSeconds = 25.0f;
    static constexpr float kOpenableAfter = 1.0f;
    static constexpr float kRequestAfterOpening = 0.5f;
    static constexpr float kButtonDistance = 15.0f;
    static constexpr float kCheckEvery = 0.25f;

    // Templates of the chest models, one per chest type (small, middle, large).
    std::vector<std::string> _chestModels;
    // Where the chest is placed (the NPC's own point).
    engine::Handle<engine::GameObject> _dropChestTransform;
    // Disabled until the chest may be opened.
    engine::Handle<engine::Collider> _dropOpenCollider;
    // None until the fairy's list for this chest has arrived.
    std::optional<std::vector<LootItemData>> LootItemDatas;
    engine::Handle<engine::GameObject> SelectedChest;
    std::string DropKey;
    bool opened = false;

    // Every chest present, dropped or still riding on its NPC.
    static std::vector<engine::Handle<NpcDropChestInteractable>>& NpcDropChests();
    // The chest whose "Open" was pressed last.
    static inline engine::Handle<NpcDropChestInteractable> currentActiveButton;
    // What the chest opening asks of the loot window: it shows this chest already.
    static inline std::function<bool(const std::string& dropKey)> LootWindowShows;

    // The chest type by the NPC's maximum health: 0 below 10000, 1 below 50000, else 2.
    static uint8_t ChestTypeFor(int32_t maxHealth);
    // The first chest with that key, or none.
    static NpcDropChestInteractable* Find(const std::string& dropKey);

    void ShowDropChest(uint8_t type);
    void HideDropChest();
    void OpenChest();
    // The local player's step (at most every kCheckEvery): "Open" over the nearest dropped chest
    // within reach, else away when a chest showed it.
    static void CheckNearestChest(const engine::Vector3& playerPosition);

    void TriggerExit(MainPlayer& player) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SendListRequest();
};

}  // namespace game
