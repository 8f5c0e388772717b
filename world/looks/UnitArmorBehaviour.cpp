/*
 * Dresses a player's body: it spawns item models under the body's attachment points, removes them
 * again, and controls which of them are shown and how transparent they are. SetPlayerClassDatas
 * has to supply a body first, as the equip methods spawn nothing without one. Spawned parts are
 * entered in renderers_ with the materials they had at that moment, and that record is what a fade
 * copies from and what is put back when the unit is opaque again. The static hide flags are shared
 * by all players, and the toggles store a flag before walking over the other players' bodies.
 * Weapon changes are announced through OnWeaponChanged, which the body's animation controller uses
 * to pick its layer.
 */
#include "world/looks/UnitArmorBehaviour.h"

#include <algorithm>

#include "core/items/ItemData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/StaticResets.h"
#include "world/WorldServices.h"
#include "world/looks/CapeBehaviour.h"
#include "world/looks/EquippedCapeBehaviour.h"
#include "world/looks/UnitAnimationController.h"
#include "world/looks/UnitFXTransformBehaviour.h"
#include "world/looks/WeaponFXBehaviour.h"
#include "world/units/MainPlayer.h"
#include "world/units/PlayerBase.h"
#include "world/units/UnitController.h"
#include "world/zone/ZoneSettings.h"

namespace game {

namespace {

// The flags are static and outlive any single unit, so the registered reset puts them back to
// "nothing hidden".
[[maybe_unused]] const bool kStaticsResetRegistered = engine::StaticResets::Add("UnitArmorBehaviour", [] {
    UnitArmorBehaviour::HideAllWings = false;
    UnitArmorBehaviour::HideAllPathos = false;
    UnitArmorBehaviour::HideAllFairy = false;
    UnitArmorBehaviour::HideAllPlayers = false;
    UnitArmorBehaviour::HideAllCapes = false;
});

bool IsParticle(const engine::Renderer& renderer) {
    return dynamic_cast<const engine::ParticleSystemRenderer*>(&renderer) != nullptr;
}

std::vector<std::shared_ptr<engine::Material>> Copies(
    const std::vector<std::shared_ptr<engine::Material>>& in) {
    std::vector<std::shared_ptr<engine::Material>> out;
    out.reserve(in.size());
    for (const auto& m : in) {
        // Empty entries are kept as empty, so each copy stays at the index of its source.
        out.push_back(m ? m->Clone() : nullptr);
    }
    return out;
}

}  // namespace

namespace {

bool IsShield(const ItemData* item) {
    return item != nullptr && item->Kind >= 60 && item->Kind <= 69;
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    // Accepts an empty handle, and touches the object only when its state really changes.
    if (engine::GameObject* o = object.get(); o != nullptr && o->activeSelf() != shown) {
        o->SetActive(shown);
    }
}

// Runs over the live unit table, so the callback must not add or remove units. Without a unit
// controller nobody is visited.
template <class Each>
void ForEachOtherPlayer(Each each) {
    UnitController* units = UnitController::instance();
    if (units == nullptr) {
        return;
    }
    for (const auto& [id, handle] : units->Units()) {
        if (auto* player = dynamic_cast<PlayerBase*>(handle.get());
            player != nullptr && !player->isMainPlayer()) {
            each(*player);
        }
    }
}

}  // namespace

bool UnitArmorBehaviour::OwnerIsLocalPlayer() const {
    return owner_ != nullptr && owner_->isMainPlayer();
}

engine::GameObject* UnitArmorBehaviour::Spawn(const ItemModel& model, engine::GameObject* parent) {
    if (!model) {
        return nullptr;
    }
    engine::GameObject* object = model->Instantiate(parent);
    if (object != nullptr) {
        // Position and rotation are reset so the piece sits exactly on its attachment point; the
        // scale is left alone.
        object->transform().SetLocalPosition({});
        object->transform().SetLocalRotation(engine::Quaternion::identity());
    }
    return object;
}

// Listeners are told while the object still exists, and its renderers leave the lists before it is
// destroyed, so no fade works on a removed piece. An empty handle raises no event.
void UnitArmorBehaviour::Remove(engine::Handle<engine::GameObject>& piece) {
    if (engine::GameObject* object = piece.get()) {
        OnItemUnEquipped.Invoke(object);
        UnregisterRenderers(*object);
        engine::Destroy(object);
    }
    piece = nullptr;
}

// Pieces come off through the normal setters while the body still exists, because those return
// early without one; the body itself goes last. Clearing the hands this way also empties the
// weapon data and raises OnWeaponChanged.
void UnitArmorBehaviour::ClearAllItemModels() {
    EquipItem(HandType::LeftHand, nullptr, nullptr);
    EquipItem(HandType::RightHand, nullptr, nullptr);
    for (int slot = 42; slot <= 48; ++slot) {
        EquipCospre(slot, nullptr, nullptr, 0, 0);
    }
    for (ArmorPartType part : {ArmorPartType::PAULDRON, ArmorPartType::PAD, ArmorPartType::HELMET,
                               ArmorPartType::GAUNTLET, ArmorPartType::BOOTS}) {
        SetArmor(nullptr, part, nullptr);
    }
    // The capes, the relic and the arm piece hang under points of the body and go with it.
    Remove(equippedCape_);
    Remove(equippedRelic_);
    SpawnCape(nullptr);
    Remove(clanGradeArm_);
    if (game::PlayerClassDatas* old = PlayerClassDatas.get()) {
        for (auto& [part, piece] : old->BaseArmors) {
            if (engine::GameObject* object = piece.get()) {
                UnregisterRenderers(*object);
            }
        }
        UnregisterRenderers(old->gameObject());
        engine::Destroy(&old->gameObject());
    }
    PlayerClassDatas = nullptr;
}

// Swaps only the body: the old one is dropped even when the new template is empty or fails to
// build. The handles of equipped pieces are not reset here; ClearAllItemModels does that.
void UnitArmorBehaviour::SetPlayerClassDatas(const PlayerBodyTemplate& body) {
    if (game::PlayerClassDatas* old = PlayerClassDatas.get()) {
        UnregisterRenderers(old->gameObject());
        engine::Destroy(&old->gameObject());
    }
    PlayerClassDatas = nullptr;
    if (!body) {
        return;
    }
    engine::GameObject* model = body->Instantiate(&owner_->gameObject());
    if (model == nullptr) {
        return;
    }
    model->transform().SetLocalPosition({});
    model->transform().SetLocalRotation(engine::Quaternion::identity());
    auto* data = model->GetComponentInChildren<game::PlayerClassDatas>(true);
    if (data == nullptr) {
        engine::Log::Error("playerClassDatas = null");
        engine::Destroy(model);
        return;
    }
    PlayerClassDatas = data;
    // The name plate point belongs to the owner, not the body, so it is created at most once here
    // and only moved to the height each new body asks for.
    engine::GameObject* anchor = owner_->NamePlateTransform();
    if (anchor == nullptr) {
        anchor = engine::GameObject::Create("NamePlatePoint", &owner_->gameObject());
        owner_->SetNamePlateTransform(anchor);
    }
    anchor->transform().SetLocalPosition(data->NamePlatePosition);
    if (data->UnitFXTransformBehaviour) {
        owner_->SetFXTransformBehaviour(data->UnitFXTransformBehaviour.get());
    }
    if (PlayerAnimationController* animation = data->PlayerAnimationController.get()) {
        // Subscribes the new body's controller to this object's weapon event and at once picks the
        // layer for the weapon data already recorded.
        animation->SetPlayer(owner_);
    }
    RegisterRenderers(*model);
    ChangeVisibleState();
}

engine::GameObject* UnitArmorBehaviour::EquipedArmor(ArmorPartType part) const {
    auto it = equipedArmors_.find(part);
    return it == equipedArmors_.end() ? nullptr : it->second.get();
}

engine::GameObject* UnitArmorBehaviour::HandWeapon(HandType hand) const {
    return hand == HandType::RightHand ? rightHandWeapon_.get() : leftHandWeapon_.get();
}

engine::GameObject* UnitArmorBehaviour::CospreObject(int slot) const {
    auto it = cospreObjects_.find(slot);
    return it == cospreObjects_.end() ? nullptr : it->second.get();
}

// Counts armour, costume pieces, both hands, the cape and the relic. The clan cape and the clan
// grade arm are left out.
std::size_t UnitArmorBehaviour::ItemModelCount() const {
    std::size_t n = 0;
    for (const auto& [part, piece] : equipedArmors_) {
        n += piece ? 1 : 0;
    }
    for (const auto& [slot, piece] : cospreObjects_) {
        n += piece ? 1 : 0;
    }
    for (const auto* piece : {&leftHandWeapon_, &rightHandWeapon_, &equippedCape_, &equippedRelic_}) {
        n += *piece ? 1 : 0;
    }
    return n;
}

void UnitArmorBehaviour::SetArmor(const ItemModel& model, ArmorPartType part, const ItemData* item) {
    game::PlayerClassDatas* body = PlayerClassDatas.get();
    // A full-body costume has no separate armour to put on (taking off is still allowed).
    if (body == nullptr || (body->IsTransform && model)) {
        return;
    }
    // The old piece goes first in every case, so a part never carries two models and a call with
    // no model simply undresses it.
    if (auto it = equipedArmors_.find(part); it != equipedArmors_.end()) {
        Remove(it->second);
        equipedArmors_.erase(it);
    }
    auto base = [&](ArmorPartType p) -> engine::Handle<engine::GameObject> {
        auto it = body->BaseArmors.find(static_cast<int>(p));
        return it == body->BaseArmors.end() ? engine::Handle<engine::GameObject>{} : it->second;
    };
    if (part == ArmorPartType::HELMET) {
        // The hair stays hidden after a helmet change, as the body was authored for.
        SetShown(base(ArmorPartType::HAIR), false);
    }
    if (!model) {
        SetShown(base(part), true);
        return;
    }
    engine::GameObject* copy = Spawn(model, &body->gameObject());
    if (copy == nullptr) {
        // If the copy cannot be made, the body's own part is shown again, so there is no gap where
        // the armour should be.
        SetShown(base(part), true);
        return;
    }
    SetShown(base(part), false);
    equipedArmors_[part] = copy;
    // Raised before the renderers are registered, so materials that a listener adds to the piece
    // become part of the record that a fade later restores.
    OnItemEquipped.Invoke(copy, item);
    RegisterRenderers(*copy);
}

void UnitArmorBehaviour::EquipItem(HandType hand, const ItemModel& model, const ItemData* item) {
    game::PlayerClassDatas* body = PlayerClassDatas.get();
    if (body == nullptr) {
        return;
    }
    const bool right = hand == HandType::RightHand;
    const engine::Handle<engine::GameObject>& point = right ? body->RightHand : body->LeftHand;
    // Without an attachment point nothing changes at all: the old weapon, its data and the event
    // are left alone.
    if (!point) {
        return;
    }
    // The item is copied, so the recorded data does not depend on how long the caller keeps its
    // own.
    std::shared_ptr<const ItemData> data = item != nullptr ? std::make_shared<ItemData>(*item) : nullptr;
    if (right) {
        // Cleared for each right-hand change and set again only if the new weapon has an effect
        // component; the left hand never touches it. Strikes read it for the hit effect.
        CurrentWeaponFX = WeaponFXType::NONE;
        RightHandWeaponData = data;
    } else {
        LeftHandWeaponData = data;
    }
    engine::Handle<engine::GameObject>& held = right ? rightHandWeapon_ : leftHandWeapon_;
    // The hand data is already the new one at this point, so a listener to the unequip event sees
    // what comes next, not what is being removed.
    Remove(held);
    if (model) {
        const engine::Handle<engine::GameObject>& shieldPoint =
            right ? body->RightHandShield : body->LeftHandShield;
        // Kinds 60 to 69 hang on the shield point if the body has one; otherwise they share the
        // normal hand point.
        engine::GameObject* parent = IsShield(item) && shieldPoint ? shieldPoint.get() : point.get();
        if (engine::GameObject* copy = Spawn(model, parent)) {
            held = copy;
            OnItemEquipped.Invoke(copy, item);
            if (auto* glow = copy->GetComponentInChildren<WeaponFXBehaviour>(true)) {
                const WeaponFXType type = glow->CheckFX(item);
                if (right) {
                    CurrentWeaponFX = type;
                }
                glow->SetMainPlayerWeapon(OwnerIsLocalPlayer());
            }
            RegisterRenderers(*copy);
        }
    }
    // Comes last and is raised even when there is no model, since listeners read the data recorded
    // above to choose the animation layer.
    OnWeaponChanged.Invoke();
}

void UnitArmorBehaviour::EquipRelic(const ItemModel& model, const ItemData*) {
    Remove(equippedRelic_);
    game::PlayerClassDatas* body = PlayerClassDatas.get();
    if (!model || body == nullptr) {
        return;
    }
    // The relic prefers the fairy point, then the cape point, then the body itself, so it appears
    // on bodies that lack the first two.
    engine::GameObject* parent = CospreSpawnPoint(static_cast<int>(CospreTransformType::FairyTransform));
    if (parent == nullptr) {
        parent = body->CapeTransform ? body->CapeTransform.get() : &body->gameObject();
    }
    if (engine::GameObject* copy = Spawn(model, parent)) {
        equippedRelic_ = copy;
        RegisterRenderers(*copy);
    }
}

void UnitArmorBehaviour::EquipCape(const ItemModel& model, const ItemData*) {
    Remove(equippedCape_);
    game::PlayerClassDatas* body = PlayerClassDatas.get();
    if (!model || body == nullptr) {
        // With no item cape to wear, the clan cape comes back into view.
        ShowClanCape(true);
        return;
    }
    engine::GameObject* parent = body->CapeTransform ? body->CapeTransform.get() : &body->gameObject();
    if (engine::GameObject* copy = Spawn(model, parent)) {
        equippedCape_ = copy;
        if (auto* cloth = copy->GetComponentInChildren<EquippedCapeBehaviour>(true)) {
            cloth->OnEquipped(owner_);
        }
        RegisterRenderers(*copy);
    }
    // Tests the handle instead of assuming success: if the copy failed, the clan cape is shown in
    // its place.
    ShowClanCape(!equippedCape_);
    CheckCapeVisible();
}

void UnitArmorBehaviour::ShowClanCape(bool shown) {
    if (CapeBehaviour* cape = currentCape_.get()) {
        SetShown(engine::Handle<engine::GameObject>(&cape->gameObject()), shown);
    }
}

// The previous clan cape goes even when no new one can be made. The caller gets the new cape, or
// null if there is no template, no body or no cape component in the copy.
CapeBehaviour* UnitArmorBehaviour::SpawnCape(const ItemModel& capeTemplate) {
    if (CapeBehaviour* old = currentCape_.get()) {
        UnregisterRenderers(old->gameObject());
        engine::Destroy(&old->gameObject());
    }
    currentCape_ = nullptr;
    game::PlayerClassDatas* body = PlayerClassDatas.get();
    if (!capeTemplate || body == nullptr) {
        return nullptr;
    }
    engine::GameObject* parent = body->CapeTransform ? body->CapeTransform.get() : &body->gameObject();
    engine::GameObject* copy = Spawn(capeTemplate, parent);
    if (copy == nullptr) {
        return nullptr;
    }
    auto* cape = copy->GetComponentInChildren<CapeBehaviour>(true);
    if (cape == nullptr) {
        engine::Log::Error("the cape template \"" + capeTemplate->Name() + "\" makes no cape");
        engine::Destroy(copy);
        return nullptr;
    }
    currentCape_ = cape;
    // Other players' capes hang still: only the wearer's own cloth moves.
    if (!OwnerIsLocalPlayer()) {
        cape->ToggleCloth(false);
    }
    RegisterRenderers(*copy);
    // An equipped item cape takes precedence, so a clan cape that arrives later starts out hidden.
    ShowClanCape(!equippedCape_);
    return cape;
}

void UnitArmorBehaviour::SpawnClanGradeArm(const ItemModel& armTemplate, bool showEffect) {
    Remove(clanGradeArm_);
    game::PlayerClassDatas* body = PlayerClassDatas.get();
    if (!armTemplate || body == nullptr) {
        return;
    }
    const MainPlayer* me = MainPlayer::Instance();
    // The arm piece is not shown on players the local player counts as enemies; the old piece has
    // already been removed by then.
    if (me != nullptr && owner_ != nullptr && owner_ != me && me->IsEnemy(owner_)) {
        return;
    }
    engine::GameObject* parent =
        body->ClanGradeArmTransform ? body->ClanGradeArmTransform.get() : &body->gameObject();
    engine::GameObject* copy = Spawn(armTemplate, parent);
    if (copy == nullptr) {
        return;
    }
    copy->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (engine::GameObject* fx = copy->Find("clanaddon_fx")) {
        fx->SetActive(showEffect);
    }
    clanGradeArm_ = copy;
    RegisterRenderers(*copy);
}

// Null means either no body or a body without a point for this slot; callers treat both as nowhere
// to attach.
engine::GameObject* UnitArmorBehaviour::CospreSpawnPoint(int slot) const {
    const game::PlayerClassDatas* body = PlayerClassDatas.get();
    if (body == nullptr) {
        return nullptr;
    }
    auto it = body->CospreArmorSpawnTransforms.find(slot);
    return it == body->CospreArmorSpawnTransforms.end() ? nullptr : it->second.get();
}

void UnitArmorBehaviour::EquipCospre(int slot, const ItemModel& model, const ItemData* item, int, int) {
    game::PlayerClassDatas* body = PlayerClassDatas.get();
    // Slots 43 and 46 have no model of their own here, and bodies not marked as equipmentable take
    // no costume pieces.
    if (body == nullptr || !body->EquipmentablePlayerClassDatas || slot == 43 || slot == 46) {
        return;
    }
    const bool local = OwnerIsLocalPlayer();
    const bool hidden = (slot == 42 && HideAllWings) ||
                        ((slot == 44 || slot == 45) && HideAllPathos && !local) ||
                        (slot == 47 && HideAllFairy);
    // Hiding only switches the attachment point off. The piece is still spawned below it, so
    // showing the point later needs no new equip.
    if (hidden) {
        CospreTransformHideToggle(slot, false);
    }
    engine::GameObject* point = CospreSpawnPoint(slot);
    if (point == nullptr) {
        return;
    }
    if (auto it = cospreObjects_.find(slot); it != cospreObjects_.end()) {
        Remove(it->second);
        cospreObjects_.erase(it);
        // The wing flag is refreshed after the removal and again after a spawn, so the animator is
        // right even when this method stops in between.
        CheckWingState();
    }
    // Another player's fairy stays away where the nations fight.
    if (!model || (slot == 47 && !local && ZoneSettings::CanAttackOtherNation)) {
        return;
    }
    if (engine::GameObject* copy = Spawn(model, point)) {
        RegisterRenderers(*copy);
        cospreObjects_[slot] = copy;
        OnItemEquipped.Invoke(copy, item);
        CheckWingState();
    }
}

// Equips the full-body costume again if one is worn. Without an owner, a body or the
// EquipmentCospre service only the counter moves.
void UnitArmorBehaviour::UpdateVisiblityArmors() {
    ++visibilityUpdates;
    if (owner_ == nullptr || !PlayerClassDatas || !WorldServices::EquipmentCospre) {
        return;
    }
    if (auto costume = owner_->EquippedItems.find(kFullBodyCostumeSlot);
        costume != owner_->EquippedItems.end()) {
        // The rebuild replaces this body and everything on it: nothing of it is read afterwards.
        WorldServices::EquipmentCospre(*owner_, costume->second);
    }
}

bool UnitArmorBehaviour::HasWing() const {
    engine::GameObject* point = CospreSpawnPoint(static_cast<int>(CospreTransformType::WingTransfrom));
    if (point == nullptr || !point->activeInHierarchy()) {
        return false;
    }
    // Destroyed objects can remain among the children for a while, so those awaiting destruction
    // are skipped; otherwise a wing just taken off would still count.
    return std::any_of(point->children().begin(), point->children().end(),
                       [](const engine::GameObject* child) { return !child->destroyPending(); });
}

void UnitArmorBehaviour::CheckWingState() {
    game::PlayerClassDatas* body = PlayerClassDatas.get();
    if (body == nullptr || owner_ == nullptr) {
        return;
    }
    if (PlayerAnimationController* animation = body->PlayerAnimationController.get()) {
        animation->HasWing(HasWing());
    }
}

void UnitArmorBehaviour::CospreTransformHideToggle(int slot, bool show) {
    engine::GameObject* point = CospreSpawnPoint(slot);
    // An admin's attachment points are never switched by this method, whatever the hide flags say.
    if (point == nullptr || (owner_ != nullptr && owner_->IsAdmin)) {
        return;
    }
    if (point->activeSelf() != show) {
        point->SetActive(show);
    }
}

void UnitArmorBehaviour::ChangeVisibleState() {
    game::PlayerClassDatas* body = PlayerClassDatas.get();
    if (body == nullptr || OwnerIsLocalPlayer()) {
        return;
    }
    // A rankable zone overrides the setting: with HideAllPlayers on, other players vanish
    // elsewhere but stay visible there.
    const bool shown = ZoneSettings::RankableZone || !HideAllPlayers;
    if (body->gameObject().activeSelf() != shown) {
        body->gameObject().SetActive(shown);
    }
}

void UnitArmorBehaviour::CheckCapeVisible() {
    game::PlayerClassDatas* body = PlayerClassDatas.get();
    if (body == nullptr || !body->CapeTransform) {
        return;
    }
    const MainPlayer* me = MainPlayer::Instance();
    const bool otherClan = owner_ != nullptr && me != nullptr && owner_ != me && owner_->ClanID != me->ClanID;
    // Switches the whole cape point, so the item cape and the clan cape under it go together. The
    // setting spares the local player and members of the same clan.
    SetShown(body->CapeTransform, !(HideAllCapes && otherClan));
}

void UnitArmorBehaviour::HideAllPlayersToggle(bool value) {
    // Has to be stored first, because ChangeVisibleState reads the flag and not the argument.
    HideAllPlayers = value;
    ForEachOtherPlayer([](PlayerBase& p) { p.UnitArmorBehaviour.ChangeVisibleState(); });
}

void UnitArmorBehaviour::HideAllWingsToggle(bool value) {
    HideAllWings = value;
    ForEachOtherPlayer([value](PlayerBase& p) {
        p.UnitArmorBehaviour.CospreTransformHideToggle(42, !value);
        // Follows the toggle because HasWing depends on whether the point is active; a hidden wing
        // counts as none for the animator.
        p.UnitArmorBehaviour.CheckWingState();
    });
}

void UnitArmorBehaviour::HideAllPathosToggle(bool value) {
    HideAllPathos = value;
    ForEachOtherPlayer(
        [value](PlayerBase& p) { p.UnitArmorBehaviour.CospreTransformHideToggle(44, !value); });
    ForEachOtherPlayer(
        [value](PlayerBase& p) { p.UnitArmorBehaviour.CospreTransformHideToggle(45, !value); });
}

void UnitArmorBehaviour::HideAllFairyToggle(bool value) {
    HideAllFairy = value;
    ForEachOtherPlayer(
        [value](PlayerBase& p) { p.UnitArmorBehaviour.CospreTransformHideToggle(47, !value); });
}

void UnitArmorBehaviour::EnableDisableObjects(bool hide) {
    // Repeated calls with the same value stop here, so the weapon effects are not checked again
    // for nothing.
    if (hide == objectsHidden_) {
        return;
    }
    objectsHidden_ = hide;
    for (const auto* held : {&leftHandWeapon_, &rightHandWeapon_}) {
        if (engine::GameObject* weapon = held->get()) {
            if (auto* glow = weapon->GetComponentInChildren<WeaponFXBehaviour>(true)) {
                if (hide) {
                    glow->HideAllFx();
                } else {
                    glow->ReCheckFX();
                }
            }
        }
    }
    game::PlayerClassDatas* body = PlayerClassDatas.get();
    if (body == nullptr) {
        return;
    }
    SetShown(body->CapeTransform, !hide);
    auto point = [&](int slot) { return engine::Handle<engine::GameObject>(CospreSpawnPoint(slot)); };
    // Showing again still respects the player settings: with HideAllFairy on, slot 47 stays off
    // even when hide is false.
    SetShown(point(47), !hide && !HideAllFairy);
    SetShown(point(44), !hide && !HideAllPathos);
    SetShown(point(45), !hide && !HideAllPathos);
}

// The pointer leads into renderers_, so use it at once; adding or erasing an entry can invalidate
// it.
UnitArmorBehaviour::Registered* UnitArmorBehaviour::Find(const engine::Renderer& renderer) {
    for (Registered& r : renderers_) {
        if (r.renderer.get() == &renderer) {
            return &r;
        }
    }
    return nullptr;
}

bool UnitArmorBehaviour::IsParticleOff(const engine::Renderer& renderer) const {
    return std::any_of(particleRenderers_.begin(), particleRenderers_.end(),
                       [&](const auto& h) { return h.get() == &renderer; });
}

void UnitArmorBehaviour::RegisterRenderers(engine::GameObject& part) {
    for (engine::Renderer* renderer : part.GetComponentsInChildren<engine::Renderer>(false)) {
        if (Registered* known = Find(*renderer)) {
            // A renderer already known gets its record refreshed instead of a second entry, which
            // would make the restore run twice.
            known->materials = renderer->materials();
        } else {
            renderers_.push_back({engine::Handle<engine::Renderer>(renderer), renderer->materials()});
        }
        // currentFadeValue_ is the target of the fade, not the value drawn now. A part put on
        // during a fade to 0.5 takes 0.5 at once, since the running tween only covers the
        // renderers it started with.
        if (currentFadeValue_ == 1.0f) {
            continue;
        }
        if (IsParticle(*renderer)) {
            renderer->visible = false;
            if (!IsParticleOff(*renderer)) {
                particleRenderers_.emplace_back(renderer);
            }
        } else {
            WriteAlpha(*renderer, currentFadeValue_);
        }
    }
}

void UnitArmorBehaviour::UnregisterRenderers(engine::GameObject& part) {
    for (engine::Renderer* renderer : part.GetComponentsInChildren<engine::Renderer>(true)) {
        // Also drops entries whose renderer no longer exists, which keeps the list from filling
        // with dead handles.
        std::erase_if(particleRenderers_, [&](const auto& h) { return h.get() == renderer || !h; });
        std::erase_if(renderers_, [&](const Registered& r) { return r.renderer.get() == renderer; });
    }
}

// Changes only the record, not what is drawn. Code that swaps materials on a registered renderer
// needs this call, or the end of the next fade puts the old set back.
void UnitArmorBehaviour::UpdateMaterialsRenderers(engine::Renderer& renderer,
                                                  std::vector<std::shared_ptr<engine::Material>> materials) {
    if (Registered* known = Find(renderer)) {
        known->materials = std::move(materials);
    }
}

void UnitArmorBehaviour::WriteAlpha(engine::Renderer& renderer, float alpha) {
    // The recorded materials stay untouched: the fade draws on instances of its own.
    Registered* known = Find(renderer);
    // The comparison is by material pointer. Equal lists mean the renderer still draws the
    // recorded set, so it gets copies once; on later steps the lists differ and the same copies
    // are reused.
    if (known != nullptr && !renderer.materials().empty() && renderer.materials() == known->materials) {
        renderer.SetMaterials(Copies(known->materials));
    }
    for (const auto& material : renderer.materials()) {
        if (material) {
            material->SetAlpha(alpha);
            material->SetFloat("_Alpha", alpha);
        }
    }
}

// Compares with the target, so asking again for the value a fade is heading to does not restart
// it.
void UnitArmorBehaviour::SetAllArmorAlpha(float alpha) {
    if (alpha == currentFadeValue_) {
        return;
    }
    // A fade still running is ended where it stands, without its own ending: the unit ends in the
    // state of the fade asked for last, and the new fade starts from what is drawn now.
    fadeTween_.Kill(false);
    // A fade from 1 to 0 stopped at 0.4 continues from 0.4 when 1 is asked for, so there is no
    // jump.
    const float start = shownFadeValue_;
    currentFadeValue_ = alpha;
    if (alpha != 1.0f) {
        std::erase_if(renderers_, [](const Registered& r) { return !r.renderer; });
    }
    // The tween keeps its own list of handles, since renderers_ can change while it runs; a
    // renderer destroyed meanwhile is skipped.
    std::vector<engine::Handle<engine::Renderer>> fading;
    fading.reserve(renderers_.size());
    for (const Registered& r : renderers_) {
        fading.push_back(r.renderer);
    }
    engine::Handle<PlayerBase> owner(owner_);
    fadeTween_ = engine::Tweens::Float(start, alpha, kFadeSeconds,
                                       [this, owner, fading](float value) {
                                           // The callbacks use this object, which is a member of
                                           // the owner, so a dead owner means nothing here may be
                                           // touched any more.
                                           if (!owner) {
                                               return;
                                           }
                                           shownFadeValue_ = value;
                                           for (const auto& handle : fading) {
                                               if (engine::Renderer* renderer = handle.get();
                                                   renderer && !IsParticle(*renderer)) {
                                                   WriteAlpha(*renderer, value);
                                               }
                                           }
                                       })
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(engine::TweenTarget(owner_->gameObject()))
                     .OnComplete([this, owner, alpha] {
                         if (owner) {
                             shownFadeValue_ = alpha;
                             OnFadeComplete(alpha);
                         }
                     });
    if (PlayerTargetSelectBehaviour* mark = owner_->PlayerTargetObject.get()) {
        // Set when the fade starts, not when it ends: the mark is shown only for a unit heading to
        // full opacity.
        mark->gameObject().SetActive(alpha == 1.0f);
    }
}

void UnitArmorBehaviour::SwitchParticles(bool on) {
    for (const auto& handle : particleRenderers_) {
        if (engine::Renderer* renderer = handle.get()) {
            renderer->visible = on;
        }
    }
    game::PlayerClassDatas* body = PlayerClassDatas.get();
    // Particles under the bones are looked up on each call, so effects that were never registered
    // are switched too.
    engine::GameObject* bones = body != nullptr && body->BoneBase ? body->BoneBase.get() : nullptr;
    if (bones != nullptr) {
        for (engine::Renderer* renderer : bones->GetComponentsInChildren<engine::Renderer>(false)) {
            if (IsParticle(*renderer)) {
                renderer->visible = on;
            }
        }
    }
}

void UnitArmorBehaviour::OnFadeComplete(float alpha) {
    if (alpha != 1.0f) {
        SwitchParticles(false);
        if (!owner_->isMainPlayer()) {
            MainPlayer* me = MainPlayer::Instance();
            // A faded unit loses the local player's selection, unless LupOn is set. This applies
            // to any target below full opacity, while the name plate is hidden only at exactly 0.
            if (me != nullptr && !me->LupOn && me->SelectedTarget() == owner_) {
                me->SetSelectedTarget(nullptr);
            }
            if (alpha == 0.0f) {
                owner_->NamePlateBehaviour.Hide();
            }
        }
    } else {
        // The recorded materials replace the faded copies, so the next fade finds the lists equal
        // again and makes fresh ones.
        RestoreMaterials();
        SwitchParticles(true);
    }
}

void UnitArmorBehaviour::RestoreMaterials() {
    for (Registered& r : renderers_) {
        if (engine::Renderer* renderer = r.renderer.get()) {
            renderer->SetMaterials(r.materials);
        }
    }
}

}  // namespace game
