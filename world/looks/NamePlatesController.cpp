/*
 * Keeps two lists over the same plates: allPlates_ holds each one made, freePlates_ those waiting
 * for a unit. Spawn and destroy events, and the local player's hook, lead to AttachPlate and
 * ReleasePlate, which take a plate out of the free list and put it back. A unit's plate is found
 * by asking the plates which unit they hold, so no separate map has to be kept in step. The pool
 * is filled in InitializeInstance, so the count must be set before the canvas wakes.
 */
#include "world/looks/NamePlatesController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/StaticResets.h"
#include "engine/Time.h"
#include "engine/ui/LayoutKit.h"
#include "engine/world/Camera.h"
#include "world/looks/NamePlateBehaviour.h"
#include "world/units/LocalPlayerServices.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace game {

namespace {

// The alias table lives for a run; the camera belongs to the engine that made it.
[[maybe_unused]] const bool kStaticsResetRegistered = engine::StaticResets::Add("NamePlates", [] {
    NamePlateBehaviour::ClearTeamIDNicks();
    NamePlateBehaviour::ShowHpMpBarHud = true;
    // An empty handle makes the next controller, or the next LateUpdate, look the camera up again.
    NamePlatesController::MainCamera = nullptr;
});

}  // namespace

NamePlatesController* NamePlatesController::Build(engine::GameObject& parent, int initialCount) {
    engine::GameObject* canvas = engine::GameObject::Create("NamePlates", &parent);
    engine::ui::MakeCanvas(*canvas, kCanvasOrder);
    // Set up before it wakes, which makes the pool.
    canvas->SetActive(false);
    auto* controller = canvas->AddComponent<NamePlatesController>();
    controller->_initialCount = initialCount;
    canvas->SetActive(true);
    return controller;
}

void NamePlatesController::InitializeInstance() {
    // The template the pool's plates are made like, hidden beside them.
    engine::GameObject* prototype = engine::GameObject::Create("NamePlate", &gameObject());
    NamePlateBehaviour::Build(*prototype);
    prototype->SetActive(false);
    template_ = prototype;
    for (int i = 0; i < _initialCount; ++i) {
        NamePlateBehaviour* plate = MakePlate();
        freePlates_.emplace_back(plate);
    }
    // The callbacks hold a handle instead of a raw pointer, so one that outlives the controller
    // finds null and does nothing.
    engine::Handle<NamePlatesController> self(this);
    spawnedToken_ = UnitController::OnUnitSpawned.Add([self](UnitBase* unit) {
        if (NamePlatesController* c = self.get()) {
            c->AttachPlate(unit);
        }
    });
    destroyedToken_ = UnitController::OnUnitDestroyed.Add([self](UnitBase* unit) {
        if (NamePlatesController* c = self.get()) {
            c->ReleasePlate(unit);
        }
    });
    // The local player's own info attaches its plate, once.
    LocalPlayerServices::AttachNamePlate = [self](UnitBase& unit) {
        if (NamePlatesController* c = self.get()) {
            c->AttachPlate(&unit);
        }
    };
    MainCamera = engine::Camera::main();
}

void NamePlatesController::OnDestroy() {
    // A token of 0 stands for no subscription, so a controller that never got through its setup
    // removes nothing here.
    if (spawnedToken_ != 0) {
        UnitController::OnUnitSpawned.Remove(spawnedToken_);
    }
    if (destroyedToken_ != 0) {
        UnitController::OnUnitDestroyed.Remove(destroyedToken_);
    }
    spawnedToken_ = destroyedToken_ = 0;
    LocalPlayerServices::AttachNamePlate = nullptr;
}

NamePlateBehaviour* NamePlatesController::MakePlate() {
    engine::GameObject* plate = engine::GameObject::Create("NamePlate", &gameObject());
    NamePlateBehaviour* behaviour = NamePlateBehaviour::Build(*plate);
    plate->SetActive(false);
    // Listed in allPlates_ only. The initial fill adds the plate to freePlates_ as well, while
    // TakePlate hands it out at once as taken.
    allPlates_.emplace_back(behaviour);
    return behaviour;
}

// Plates leave at the front and return at the back, so the one that waited longest is reused
// first. Handles whose plate has died are dropped on the way.
NamePlateBehaviour* NamePlatesController::TakePlate() {
    while (!freePlates_.empty()) {
        NamePlateBehaviour* plate = freePlates_.front().get();
        freePlates_.erase(freePlates_.begin());
        if (plate != nullptr) {
            return plate;
        }
    }
    return MakePlate();
}

// A null unit must give null: a free plate holds no unit either and would otherwise match.
// ToggleHpMpBarHud relies on this when there is no local player.
NamePlateBehaviour* NamePlatesController::PlateOf(const UnitBase* unit) const {
    for (const auto& handle : allPlates_) {
        if (NamePlateBehaviour* plate = handle.get();
            plate != nullptr && unit != nullptr && plate->Unit() == unit) {
            return plate;
        }
    }
    return nullptr;
}

void NamePlatesController::AttachPlate(UnitBase* unit) {
    // One plate per unit: a second attach, say from the spawn event and then the local player's
    // hook, changes nothing.
    if (unit == nullptr || PlateOf(unit) != nullptr) {
        return;
    }
    NamePlateBehaviour* plate = TakePlate();
    plate->SetUnit(unit, ShowCustomNicks);
    MainPlayer* me = MainPlayer::Instance();
    // Without a local player the unit is measured against itself, so the distance is 0 and the
    // plate starts shown. At exactly 40 it is still shown, at 40.5 it is hidden.
    const engine::Vector3 mine = me != nullptr ? me->transform().position() : unit->transform().position();
    const bool near = (unit->transform().position() - mine).magnitude() <= kAttachShowDistance;
    unit->NamePlateBehaviour.ToggleVisible(near);
    plate->gameObject().SetActive(near);
}

void NamePlatesController::ReleasePlate(UnitBase* unit) {
    // Must run before SetNull, because the search goes by the unit the plate still holds.
    NamePlateBehaviour* plate = PlateOf(unit);
    if (plate == nullptr) {
        return;
    }
    plate->gameObject().SetActive(false);
    plate->SetNull();
    freePlates_.emplace_back(plate);
}

void NamePlatesController::OnHideNamePlateChanged() {
    MainPlayer* me = MainPlayer::Instance();
    for (const auto& handle : allPlates_) {
        if (NamePlateBehaviour* plate = handle.get(); plate != nullptr && plate->Unit() != nullptr) {
            // Changes only the plate's content flag, not whether its object is active. With no
            // local player there is no filter, so the content is shown.
            plate->ToggleVisible(me == nullptr || me->CanShowNamePlate(plate->Unit()));
        }
    }
}

void NamePlatesController::ToggleCustomNick() {
    ShowCustomNicks = !ShowCustomNicks;
    for (const auto& handle : allPlates_) {
        if (NamePlateBehaviour* plate = handle.get(); plate != nullptr && plate->Unit() != nullptr) {
            plate->SetUnit(plate->Unit(), ShowCustomNicks);
        }
    }
}

void NamePlatesController::ToggleHpMpBarHud(bool on) {
    // Stored first, so the choice is kept even when no controller or no plate for the local player
    // exists yet.
    NamePlateBehaviour::ShowHpMpBarHud = on;
    NamePlatesController* plates = instanceSafely();
    NamePlateBehaviour* own = plates != nullptr ? plates->PlateOf(MainPlayer::Instance()) : nullptr;
    if (own != nullptr) {
        own->ToggleHpMpBarHud(on);
    }
}

void NamePlatesController::LateUpdate() {
    if (!MainCamera) {
        MainCamera = engine::Camera::main();
    }
    const float dt = engine::Time::deltaTime();
    for (const auto& handle : allPlates_) {
        NamePlateBehaviour* plate = handle.get();
        if (plate == nullptr || plate->Unit() == nullptr) {
            continue;
        }
        // Driven from here and not by the plates themselves, so a plate whose object is inactive
        // is stepped too, as long as it has a unit.
        plate->Step(MainCamera.get(), dt);
    }
}

}  // namespace game
