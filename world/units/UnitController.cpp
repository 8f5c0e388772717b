#include "world/units/UnitController.h"

#include "engine/Engine.h"
#include "world/units/MainPlayer.h"

namespace game {

void UnitController::Register(UnitBase* unit) {
    if (unit != nullptr) {
        units_[unit->SocketID] = engine::Handle<UnitBase>(unit);
    }
}

UnitBase* UnitController::GetUnit(int32_t id, bool) const {
    if (MainPlayer* me = MainPlayer::Instance(); me != nullptr && me->SocketID == id) {
        return me;
    }
    auto it = units_.find(id);
    return it == units_.end() ? nullptr : it->second.get();
}

PlayerBase* UnitController::GetPlayer(int32_t id) const {
    return dynamic_cast<PlayerBase*>(GetUnit(id));
}

void UnitController::DestroyAllUnits() {
    for (auto& [id, handle] : units_) {
        if (UnitBase* unit = handle.get(); unit != nullptr && !unit->isMainPlayer()) {
            engine::Destroy(&unit->gameObject());
        }
    }
    units_.clear();
}

}  // namespace game
