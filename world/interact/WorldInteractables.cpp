/*
 * Holds what each kind of trigger volume does when the local player enters or leaves. The AFK
 * spot, jump pad and quick teleport act at once on entry, while the anvil, talk zone and warp gate
 * show the shared button and act when it is pressed. These three pass themselves as the button's
 * source, so leaving one volume does not hide a button that another has since taken over.
 */
#include "world/interact/WorldInteractables.h"

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/world/CharacterController.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/WorldServices.h"
#include "world/interact/WorldButton.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"
#include "world/units/Npc.h"
#include "world/warp/UIWarpController.h"

namespace game {

void AfkInteractable::TriggerEnter(MainPlayer& player) {
    const engine::Vector3 me = player.transform().position();
    const engine::Vector3 here = transform().position();
    GameSend::Send(vnet::Packets::INTERACTION, vnet::INTERACTION_OPCODE::TRIGGER, int32_t{1}, me.x, me.y,
                   me.z, here.x, here.y, here.z);
    if (!_playerFx.empty()) {
        // The effect is parented to the player, not to this volume, so it survives the destroy
        // below and follows the player until its own timer ends.
        if (engine::GameObject* fx = engine::Templates::Instantiate(_playerFx, &player.gameObject())) {
            fx->transform().SetLocalPosition({});
            fx->transform().SetLocalRotation(engine::Quaternion::identity());
            engine::Destroy(fx, kFxSeconds);
        }
    }
    engine::Destroy(&gameObject());
}

void JumpInteractable::TriggerEnter(MainPlayer& player) {
    engine::GameObject* landing = _targetTransform.get();
    if (landing == nullptr) {
        return;
    }
    engine::Transform& body = player.transform();
    // Stops movement still running on the body, such as an earlier jump, since two tweens would
    // both write its position. The new tween is given the same target so that the next jump can
    // find it.
    engine::Tweens::KillTweensOf(engine::TweenTarget(body));
    // The walker is off during the flight because the tween sets the position directly; the
    // completion step turns it back on.
    engine::Collider* walker = player.CharacterController();
    if (walker != nullptr) {
        walker->SetEnabled(false);
    }
    player.IsJumping = true;
    if (auto* animation = player.PlayerAnimationController()) {
        animation->PlayAnimation("Jump_Up");
    }
    const engine::Vector3 from = body.position();
    const engine::Vector3 to = landing->transform().position();
    engine::Vector3 facing = to - from;
    // Only the heading counts, so height is dropped. A landing straight above or below leaves no
    // direction, and the rotation is then kept.
    facing.y = 0.0f;
    if (facing.magnitude() > 1e-4f) {
        body.SetRotation(engine::Quaternion::LookRotation(facing.normalized()));
    }
    engine::Handle<MainPlayer> jumper(&player);
    const float power = _jumpPower;
    engine::Tweens::Float(0.0f, 1.0f, _duration,
                          [jumper, from, to, power](float k) {
                              if (MainPlayer* me = jumper.get()) {
                                  engine::Vector3 at = engine::Vector3::Lerp(from, to, k);
                                  // Adds an arc to the straight line: 4k(1 - k) is 0 at both ends
                                  // and 1 in the middle. With a power of 3, the body is 2.25 above
                                  // the line at k = 0.25 and 3 above it at k = 0.5.
                                  at.y += power * 4.0f * k * (1.0f - k);
                                  me->transform().SetPosition(at);
                              }
                          })
        .SetTarget(engine::TweenTarget(body))
        .SetDelay(_delay)
        .SetEase(_ease)
        .OnComplete([jumper] {
            if (MainPlayer* me = jumper.get()) {
                if (auto* animation = me->PlayerAnimationController()) {
                    animation->PlayAnimation("Jump_Down");
                }
                if (engine::Collider* w = me->CharacterController()) {
                    w->SetEnabled(true);
                }
                me->IsJumping = false;
            }
        });
}

void MagicAnvilInteractable::OpenUpgradeSelect() {
    if (WorldServices::OpenUpgradeSelect) {
        WorldServices::OpenUpgradeSelect();
    } else {
        engine::Log::Info("magic anvil: the upgrade selection window is not there");
    }
}

void MagicAnvilInteractable::TriggerEnter(MainPlayer&) {
    // The member of the same name hides the type inside this class, hence the game:: prefix.
    if (game::BlacksmithBehaviour* smith = BlacksmithBehaviour.get()) {
        smith->PlaySound = true;
    }
    WorldButton::ShowOpen([] { OpenUpgradeSelect(); }, &gameObject(), this);
}

void MagicAnvilInteractable::TriggerExit(MainPlayer&) {
    WorldButton::HideFor(this);
    if (game::BlacksmithBehaviour* smith = BlacksmithBehaviour.get()) {
        smith->PlaySound = false;
    }
}

void MagicAnvilInteractable::OnDestroy() {
    // InteractableBase drops exit events of a volume that is being destroyed, so TriggerExit
    // cannot be relied on to remove the button.
    WorldButton::HideFor(this);
}

void NpcInteractionInteractable::Awake() {
    // Looked up once from the parents; without an Npc there, entering the zone does nothing.
    npc = engine::Handle<Npc>(GetComponentInParent<Npc>());
}

void NpcInteractionInteractable::TriggerEnter(MainPlayer&) {
    Npc* owner = npc.get();
    if (owner == nullptr) {
        return;
    }
    engine::GameObject* anchor = _targetTransform ? _targetTransform.get() : &gameObject();
    // Copied out so that the button's action depends on neither the zone nor the NPC still
    // existing.
    const int32_t socketId = owner->SocketID;
    WorldButton::ShowOpen(
        [socketId] {
            GameSend::Send(vnet::Packets::NPC_INTERACTION, vnet::NPC_INTERACTION_OPCODES::TRIGGER, socketId);
        },
        anchor, this);
}

void NpcInteractionInteractable::TriggerExit(MainPlayer&) {
    WorldButton::HideFor(this);
    // Walking away also ends an open trade, whichever volume the button serves by then.
    if (WorldServices::CloseNpcTrade) {
        WorldServices::CloseNpcTrade();
    }
}

void NpcInteractionInteractable::OnDestroy() {
    WorldButton::HideFor(this);
}

void WarpListInteractable::TriggerEnter(MainPlayer& player) {
    // A gate with bNation 0 serves everyone; otherwise the values must match, so a gate of 2 shows
    // no button to a player of 1.
    if (bNation != 0 && bNation != player.bNation) {
        return;
    }
    engine::GameObject* anchor = _targetTransform ? _targetTransform.get() : &gameObject();
    const int32_t gate = WarpID;
    WorldButton::ShowOpen(
        [gate] {
            if (UIWarpController* warp = UIWarpController::instance()) {
                warp->ShowWarp(gate);
            }
        },
        anchor, this);
}

void WarpListInteractable::TriggerExit(MainPlayer&) {
    // Closes the warp list as well, since it may have been opened from the button and would stay
    // up after the player has left the gate.
    if (UIWarpController* warp = UIWarpController::instanceSafely()) {
        warp->HideWarp();
    }
    WorldButton::HideFor(this);
}

void WarpListInteractable::OnDestroy() {
    WorldButton::HideFor(this);
}

void WarpQuicklyTeleportInteractable::TriggerEnter(MainPlayer&) {
    // Both ids are needed; -1 is what the zone reader stores when one is missing or unreadable.
    if (CurrentWarpID == -1 || WarpListID == -1) {
        return;
    }
    GameSend::Send(vnet::Packets::WARP, vnet::WARP_OPCODES::WARP_TELEPORT, CurrentWarpID, WarpListID);
}

}  // namespace game
