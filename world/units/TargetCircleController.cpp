/*
 * Keeps one ring under the unit the local player has selected. The player's TargetSelected event
 * sets _markedUnit, the size and the offset; Update then moves and turns the ring each frame.
 * OnUnitDestroyed, or a handle that has gone empty, hides it again. Both event subscriptions are
 * held by token, where 0 means not subscribed.
 */
#include "world/units/TargetCircleController.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/world/Renderer.h"
#include "world/units/MainPlayer.h"
#include "world/units/Npc.h"
#include "world/units/UnitController.h"

namespace game {

void TargetCircleController::Start() {
    // The callback holds a handle instead of a bare this, so an event that outlives the circle
    // finds nothing and does nothing.
    engine::Handle<TargetCircleController> self(this);
    destroyedToken_ = UnitController::OnUnitDestroyed.Add([self](UnitBase* unit) {
        if (TargetCircleController* c = self.get()) {
            c->OnTargetDestroyed(unit);
        }
    });
    FollowLocalPlayer();
    Show(false);
}

void TargetCircleController::OnDestroy() {
    if (destroyedToken_ != 0) {
        UnitController::OnUnitDestroyed.Remove(destroyedToken_);
        destroyedToken_ = 0;
    }
    if (PlayerBase* player = subscribedPlayer_.get(); player != nullptr && targetSelectedToken_ != 0) {
        player->TargetSelected.Remove(targetSelectedToken_);
    }
}

void TargetCircleController::FollowLocalPlayer() {
    MainPlayer* me = MainPlayer::Instance();
    // Update calls this every frame, so the usual case of an unchanged player ends here. Without
    // this test the circle would subscribe again each frame.
    if (me == subscribedPlayer_.get()) {
        return;
    }
    if (PlayerBase* old = subscribedPlayer_.get(); old != nullptr && targetSelectedToken_ != 0) {
        old->TargetSelected.Remove(targetSelectedToken_);
    }
    // The old token belongs to the old player's event and must not be used to remove anything from
    // the new one.
    targetSelectedToken_ = 0;
    subscribedPlayer_ = me;
    if (me != nullptr) {
        engine::Handle<TargetCircleController> self(this);
        targetSelectedToken_ = me->TargetSelected.Add([self](UnitBase* unit) {
            if (TargetCircleController* c = self.get()) {
                c->OnMainPlayerTargetSelected(unit);
            }
        });
    }
}

void TargetCircleController::Show(bool shown) {
    if (engine::GameObject* circle = _circle.get()) {
        circle->SetActive(shown);
    }
}

bool TargetCircleController::IsShown() const {
    engine::GameObject* circle = _circle.get();
    return circle != nullptr && circle->activeSelf();
}

void TargetCircleController::OnMainPlayerTargetSelected(UnitBase* unit) {
    _markedUnit = unit;
    Show(unit != nullptr);
    if (unit == nullptr) {
        return;
    }
    // Cleared first, because the previous target may have been an Npc with an offset and size of
    // its own.
    _offset = {};
    engine::Transform& t = transform();
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* npc = dynamic_cast<Npc*>(unit)) {
        // Only x and z of the model's centre count; y stays 0 so that the ring remains at the
        // unit's own height.
        _offset = {npc->SkinnedMeshesCenterPosition.x, 0.0f, npc->SkinnedMeshesCenterPosition.z};
        t.SetLocalScale(npc->SkinnedMeshesSize);
    }
    t.SetPosition(unit->transform().position());
}

void TargetCircleController::OnTargetDestroyed(UnitBase* unit) {
    // The event reports every destroyed unit, so the others must be filtered out here.
    if (unit != nullptr && unit == _markedUnit.get()) {
        _markedUnit = nullptr;
        Show(false);
    }
}

void TargetCircleController::Update() {
    FollowLocalPlayer();
    UnitBase* unit = _markedUnit.get();
    // Covers a target whose object vanished without the destroyed event.
    if (unit == nullptr) {
        Show(false);
        return;
    }
    engine::Transform& t = transform();
    t.SetPosition(unit->transform().position() + _offset);
    // The speed is in degrees per second: at 30, a frame of 0.02 s turns the ring by 0.6 degrees,
    // and a full turn takes 12 s.
    const float degrees = engine::Time::deltaTime() * _rotationSpeed;
    t.SetLocalRotation(engine::Quaternion::AngleAxis(degrees, engine::Vector3::up()) * t.localRotation());
}

void TargetCircleController::RegisterTemplate() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        root.SetName(kTemplate);
        auto* controller = root.AddComponent<TargetCircleController>();
        engine::GameObject* ring = engine::GameObject::Create("Ring", &root);
        auto* renderer = ring->AddComponent<engine::MeshRenderer>();
        renderer->mesh = "ring";
        renderer->material().SetColor({1.0f, 0.2f, 0.15f, 0.9f});
        controller->_circle = ring;
    });
}

}  // namespace game
