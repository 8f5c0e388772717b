/*
 * Runs one endless tween from Awake and passes its value to the registered parts through Pulse.
 * Initialize subscribes to the player's armour events, which add and remove parts in
 * _rebirthBehaviours. While AddQeueue is set, those events take effect at once and are also
 * stored, and ExecuteQueueList later runs the stored calls in their original order.
 */
#include "world/looks/PlayerRebirthController.h"

#include <algorithm>

#include "core/items/ItemData.h"
#include "engine/GameObject.h"
#include "world/looks/RebirthBehaviour.h"
#include "world/looks/UnitArmorBehaviour.h"
#include "world/units/PlayerBase.h"

namespace game {

void PlayerRebirthController::Awake() {
    engine::Handle<PlayerRebirthController> self(this);
    auto step = [self](float value) {
        if (PlayerRebirthController* c = self.get()) {
            c->Pulse(value);
        }
    };
    pulse_ = engine::Tweens::Sequence();
    // Within a cycle the value waits at 0 until 0.5 s, reaches 100 at 1.5 s, holds until 5.5 s and
    // is back at 0 at 7.5 s. At 1 s and at 6.5 s it is 50.
    pulse_.AppendInterval(0.5f)
        .Append(engine::Tweens::Float(0.0f, 100.0f, 1.0f, step).SetEase(engine::Ease::Linear))
        .AppendInterval(4.0f)
        .Append(engine::Tweens::Float(100.0f, 0.0f, 2.0f, step).SetEase(engine::Ease::Linear));
    pulse_.SetLoops(-1).SetTarget(engine::TweenTarget(*this));
}

void PlayerRebirthController::OnDestroy() {
    pulse_.Kill();
    // The player may be gone before this component; the tokens are only worth removing while its
    // armour still exists.
    if (PlayerBase* player = player_.get()) {
        player->UnitArmorBehaviour.OnItemEquipped.Remove(equippedToken_);
        player->UnitArmorBehaviour.OnItemUnEquipped.Remove(unequippedToken_);
    }
    player_ = {};
}

void PlayerRebirthController::Initialize(PlayerBase& player) {
    // A second call while the player lives is ignored, even for another player, since it would
    // overwrite the tokens needed to unsubscribe.
    if (player_) {
        return;
    }
    player_ = engine::Handle<PlayerBase>(&player);
    UnitArmorBehaviour& armor = player.UnitArmorBehaviour;
    engine::Handle<PlayerRebirthController> self(this);
    equippedToken_ = armor.OnItemEquipped.Add([self](engine::GameObject* part, const ItemData* item) {
        if (PlayerRebirthController* c = self.get()) {
            c->HandleItemEquipped(part, item);
        }
    });
    unequippedToken_ = armor.OnItemUnEquipped.Add([self](engine::GameObject* part) {
        if (PlayerRebirthController* c = self.get()) {
            c->HandleItemUnEquipped(part);
        }
    });
}

void PlayerRebirthController::Pulse(float percent) {
    // Stored even when no part is registered, so a part put on later can start at the current
    // value.
    CurrentPercent = percent;
    for (const auto& handle : _rebirthBehaviours) {
        if (RebirthBehaviour* part = handle.get()) {
            part->PlayRebirthData(percent);
        }
    }
}

void PlayerRebirthController::HandleItemEquipped(engine::GameObject* part, const ItemData* item) {
    // A missing item counts as type 0 and grade 0, and the grade is read only when the item has
    // its ItemExt.
    const int itemType = item != nullptr ? item->ItemType : 0;
    const int grade = item != nullptr && item->ItemExt ? item->RebirthItemGrade() : 0;
    if (AddQeueue) {
        // The replay keeps what it reads of the item, never the item itself, which may be gone by then.
        engine::Handle<engine::GameObject> kept(part);
        _replayQueue.push_back([this, kept, itemType, grade] { Equipped(kept.get(), itemType, grade); });
    }
    Equipped(part, itemType, grade);
}

void PlayerRebirthController::Equipped(engine::GameObject* part, int itemType, int grade) {
    RebirthBehaviour* rebirth =
        part != nullptr ? part->GetComponentInChildren<RebirthBehaviour>(true) : nullptr;
    if (rebirth == nullptr) {
        return;
    }
    // Other item types get through only if the part already has PlayRebirth set. Type 5 without it
    // stops here, type 11 without it goes on and gets its look from the grade.
    if (itemType != kRebirthItemTypeLow && itemType != kRebirthItemTypeHigh && !rebirth->PlayRebirth) {
        return;
    }
    if (!rebirth->PlayRebirth) {
        rebirth->SetRebirth(RebirthBehaviour::FromGrade(grade));
    }
    // Parts that went with their model are dropped, so the list never grows with dead entries.
    std::erase_if(_rebirthBehaviours, [](const engine::Handle<RebirthBehaviour>& h) { return !h; });
    _rebirthBehaviours.emplace_back(rebirth);
    const RebirthType type = rebirth->rebirthType();
    if (rebirth->rebirthMaterial && (type == RebirthType::_Reb1 || type == RebirthType::_Reb11)) {
        // Joins the running pulse where it stands.
        rebirth->PlayRebirthData(CurrentPercent);
    }
}

void PlayerRebirthController::HandleItemUnEquipped(engine::GameObject* part) {
    if (AddQeueue) {
        engine::Handle<engine::GameObject> kept(part);
        _replayQueue.push_back([this, kept] { HandleItemUnEquipped(kept.get()); });
    }
    RebirthBehaviour* rebirth =
        part != nullptr ? part->GetComponentInChildren<RebirthBehaviour>(true) : nullptr;
    // Dead handles are cleared together with the part, so a part that has already vanished still
    // leaves the list tidy.
    std::erase_if(_rebirthBehaviours,
                  [rebirth](const engine::Handle<RebirthBehaviour>& h) { return !h || h.get() == rebirth; });
}

void PlayerRebirthController::ExecuteQueueList() {
    // Must be cleared before the replay: a stored unequip runs HandleItemUnEquipped again, which
    // would otherwise queue itself once more.
    AddQeueue = false;
    // Moved into a local list so that a call adding to _replayQueue cannot disturb the loop.
    std::vector<std::function<void()>> calls = std::move(_replayQueue);
    _replayQueue.clear();
    for (const auto& call : calls) {
        call();
    }
}

}  // namespace game
