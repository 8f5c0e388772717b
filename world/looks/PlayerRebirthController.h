// Drives the rebirth glow of one player's equipment: the glowing parts are
// registered as they are worn and taken off, and one shared pulse (7.5 s a
// cycle) keeps every pulsing part in step.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Tween.h"

namespace game {

class ItemData;
class PlayerBase;
class RebirthBehaviour;

class PlayerRebirthController : public engine::Component {
public:
    static constexpr int kRebirthItemTypeLow = 11;
    static constexpr int kRebirthItemTypeHigh = 12;

    std::vector<engine::Handle<RebirthBehaviour>> _rebirthBehaviours;
    // The last pulse value, 0 to 100.
    float CurrentPercent = 0.0f;
    // While set, every equip and unequip is also recorded and played again by ExecuteQueueList.
    bool AddQeueue = false;

    // Listens to the player's equip events; call once.
    void Initialize(PlayerBase& player);
    void ExecuteQueueList();
    void HandleItemEquipped(engine::GameObject* part, const ItemData* item);
    void HandleItemUnEquipped(engine::GameObject* part);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Pulse(float percent);
    void Equipped(engine::GameObject* part, int itemType, int grade);

    engine::Handle<PlayerBase> player_;
    std::size_t equippedToken_ = 0;
    std::size_t unequippedToken_ = 0;
    engine::SequenceRef pulse_;
    std::vector<std::function<void()>> _replayQueue;
};

}  // namespace game
