/*
 * Keeps a list of chests, turns one into a visible model when its monster drops it, and asks the
 * server for its contents when it is opened. Start enters each chest into the list and OnDestroy
 * removes it; ShowDropChest places the model and sets SelectedChest, which marks the chest as
 * dropped. CheckNearestChest then walks the list to offer the button, whose press runs OpenChest
 * and, after the lid animation, SendListRequest. Delayed steps hold handles, since the chest may
 * vanish before they run.
 */
#include "world/interact/NpcDropChestInteractable.h"

#include <algorithm>
#include <limits>

#include "engine/StaticResets.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/world/Animator.h"
#include "net/Packets.h"
#include "world/interact/FairyController.h"
#include "world/interact/WorldButton.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace game {

namespace {

// The list, the active chest and the loot window callback are static and would otherwise outlive
// the objects they refer to. The constant exists only for the registration its initializer
// performs.
[[maybe_unused]] const bool kStaticsResetRegistered = engine::StaticResets::Add("NpcDropChests", [] {
    NpcDropChestInteractable::NpcDropChests().clear();
    NpcDropChestInteractable::currentActiveButton.reset();
    NpcDropChestInteractable::LootWindowShows = nullptr;
});

}  // namespace

std::vector<engine::Handle<NpcDropChestInteractable>>& NpcDropChestInteractable::NpcDropChests() {
    static std::vector<engine::Handle<NpcDropChestInteractable>> chests;
    return chests;
}

uint8_t NpcDropChestInteractable::ChestTypeFor(int32_t maxHealth) {
    // The limits belong to the larger type: 9999 gives 0, 10000 gives 1, 49999 gives 1 and 50000
    // gives 2.
    return maxHealth < 10000 ? 0 : (maxHealth < 50000 ? 1 : 2);
}

NpcDropChestInteractable* NpcDropChestInteractable::Find(const std::string& dropKey) {
    for (const auto& handle : NpcDropChests()) {
        if (NpcDropChestInteractable* chest = handle.get(); chest != nullptr && chest->DropKey == dropKey) {
            return chest;
        }
    }
    return nullptr;
}

void NpcDropChestInteractable::Start() {
    NpcDropChests().emplace_back(this);
}

void NpcDropChestInteractable::OnDestroy() {
    if (currentActiveButton.get() == this) {
        WorldButton::HideFor(this);
        currentActiveButton.reset();
    }
    // Handles that have already gone dead are swept out along with this one.
    std::erase_if(NpcDropChests(), [this](const engine::Handle<NpcDropChestInteractable>& h) {
        return h.get() == nullptr || h.get() == this;
    });
}

void NpcDropChestInteractable::ShowDropChest(uint8_t type) {
    if (_chestModels.empty()) {
        return;
    }
    // A type beyond the model list falls back to the first model instead of reading past the end.
    const std::string& model = type < _chestModels.size() ? _chestModels[type] : _chestModels.front();
    engine::GameObject* anchor = _dropChestTransform.get();
    engine::Vector3 at = anchor != nullptr ? anchor->transform().position() : transform().position();
    if (UnitController* units = UnitController::instance()) {
        at = units->GetZonePosition(at);
    }
    engine::GameObject* chest = engine::Templates::Instantiate(model, nullptr);
    if (chest == nullptr) {
        return;
    }
    chest->transform().SetPosition(at);
    chest->transform().SetRotation(engine::Quaternion::identity());
    chest->SetActive(true);
    SelectedChest = engine::Handle<engine::GameObject>(chest);
    // Under the chest it outlives the NPC and goes with the chest.
    gameObject().SetParent(chest, false);
    transform().SetLocalPosition({});
    // The destroy timer runs on the model. This object is now its child, so it goes too, and
    // OnDestroy cleans up the button and the list.
    engine::Destroy(chest, kChestSeconds);
    engine::Handle<NpcDropChestInteractable> self(this);
    engine::Tweens::DelayedCall(
        *this, kOpenableAfter,
        [self] {
            if (NpcDropChestInteractable* me = self.get()) {
                if (engine::Collider* open = me->_dropOpenCollider.get()) {
                    open->SetEnabled(true);
                }
            }
        },
        true);
    if (FairyController* fairy = FairyController::instanceSafely()) {
        fairy->ReqFairyLootList(*this);
    }
}

void NpcDropChestInteractable::HideDropChest() {
    if (engine::Collider* open = _dropOpenCollider.get()) {
        open->SetEnabled(false);
    }
}

void NpcDropChestInteractable::OpenChest() {
    // The window may have set no callback, so that is tested first. If it already shows this
    // chest, a second press asks nothing of the server.
    if (LootWindowShows && LootWindowShows(DropKey)) {
        return;
    }
    currentActiveButton = engine::Handle<NpcDropChestInteractable>(this);
    engine::GameObject* chest = SelectedChest.get();
    engine::Animator* animator =
        chest != nullptr ? chest->GetComponentInChildren<engine::Animator>(true) : nullptr;
    // With no lid to wait for, the request goes out at once.
    if (animator == nullptr) {
        SendListRequest();
        return;
    }
    // The lid is triggered only once per chest, but the list is requested on every press that gets
    // this far, so a closed loot window can be filled again.
    if (!opened) {
        animator->SetTrigger("Open");
        opened = true;
    }
    engine::Handle<NpcDropChestInteractable> self(this);
    engine::Tweens::DelayedCall(
        *this, kRequestAfterOpening,
        [self] {
            if (NpcDropChestInteractable* me = self.get()) {
                me->SendListRequest();
            }
        },
        true);
}

void NpcDropChestInteractable::SendListRequest() {
    GameSend::Send(vnet::Packets::DROP_LOOT_ITEM_LIST, DropKey, true);
}

void NpcDropChestInteractable::TriggerExit(MainPlayer&) {
    // Applies only to the chest whose button was pressed last; leaving another chest's volume
    // changes nothing.
    if (currentActiveButton.get() == this) {
        WorldButton::HideFor(this);
        currentActiveButton.reset();
    }
}

void NpcDropChestInteractable::CheckNearestChest(const engine::Vector3& playerPosition) {
    NpcDropChestInteractable* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& handle : NpcDropChests()) {
        NpcDropChestInteractable* chest = handle.get();
        if (chest == nullptr) {
            continue;
        }
        const float d = engine::Vector3::Distance(chest->transform().position(), playerPosition);
        if (d < best) {
            best = d;
            nearest = chest;
        }
    }
    if (nearest != nullptr && nearest->SelectedChest && best <= kButtonDistance) {
        // The button keeps its action after this call, so it holds a handle and a press on a
        // vanished chest does nothing.
        engine::Handle<NpcDropChestInteractable> chest(nearest);
        WorldButton::ShowOpen(
            [chest] {
                if (NpcDropChestInteractable* c = chest.get()) {
                    c->OpenChest();
                }
            },
            nearest->SelectedChest.get(), nearest);
        return;
    }
    // The button is shared with gates, talk zones and the anvil; the cast makes sure that only a
    // button shown by a chest is taken away here.
    if (dynamic_cast<NpcDropChestInteractable*>(WorldButton::Source()) != nullptr) {
        WorldButton::Hide();
    }
}

}  // namespace game
