/*
 * Lights at most one of four elemental glows on a weapon, chosen by CheckFX from the item's FXID
 * and damage values. Visibility has two independent levels: the glow objects carry the chosen
 * element, while their common parent is switched by HideWeaponFX, so hiding and showing keeps the
 * choice. Instances are listed in a shared registry from Awake to OnDestroy.
 */
#include "world/looks/WeaponFXBehaviour.h"

#include <algorithm>

#include "core/items/ItemData.h"
#include "engine/GameObject.h"
#include "engine/StaticResets.h"
#include "engine/world/Renderer.h"

namespace game {

namespace {

[[maybe_unused]] const bool kStaticsResetRegistered =
    engine::StaticResets::Add("WeaponFXBehaviour", [] { WeaponFXBehaviour::HideWeaponFX = false; });

}  // namespace

// The list holds plain pointers and owns nothing, so OnDestroy has to take each instance out.
std::vector<WeaponFXBehaviour*>& WeaponFXBehaviour::AllWeaponFxBehaviours() {
    static std::vector<WeaponFXBehaviour*> all;
    return all;
}

void WeaponFXBehaviour::Awake() {
    // The flag is already set if CheckFX ran before Awake; hiding again would put out the glow it
    // chose.
    if (!allHidden_) {
        HideAllFx();
    }
    ChangeVisibility();
    AllWeaponFxBehaviours().push_back(this);
}

void WeaponFXBehaviour::OnDestroy() {
    std::erase(AllWeaponFxBehaviours(), this);
}

engine::GameObject* WeaponFXBehaviour::Glow(WeaponFXType type) const {
    switch (type) {
        case WeaponFXType::FIRE:
            return _fireFX.get();
        case WeaponFXType::ICE:
            return _iceFX.get();
        case WeaponFXType::LIGHTNING:
            return _lightningFX.get();
        case WeaponFXType::POISON:
            return _poisonFX.get();
        default:
            return nullptr;
    }
}

void WeaponFXBehaviour::HideAllFx() {
    allHidden_ = true;
    for (WeaponFXType t :
         {WeaponFXType::FIRE, WeaponFXType::ICE, WeaponFXType::LIGHTNING, WeaponFXType::POISON}) {
        if (engine::GameObject* glow = Glow(t)) {
            glow->SetActive(false);
        }
    }
}

WeaponFXType WeaponFXBehaviour::CheckFX(const ItemData* item) {
    item_ = item != nullptr ? std::make_shared<ItemData>(*item) : nullptr;
    current_ = WeaponFXType::NONE;
    HideAllFx();
    if (item == nullptr) {
        return current_;
    }
    const int fx = item->ItemExt ? item->ItemExt->FXID : 0;
    // The damage needed for a glow: with no FXID, 60 ice damage lights ICE on Kind 115 (threshold
    // 55) but nothing on ItemType 11 outside that Kind range (threshold 70).
    int threshold = 80;
    if (fx >= 1) {
        threshold = 1;
    } else if (item->Kind >= 110 && item->Kind <= 119) {
        threshold = 55;
    } else if (item->ItemType == 11 || item->ItemType == 12) {
        threshold = 70;
    }
    // The first match wins, so fire 90 with ice 120 at threshold 80 gives FIRE.
    if (item->DamageFire >= threshold || fx == 12001 || fx == 12090) {
        current_ = WeaponFXType::FIRE;
    } else if (fx == 12011 || item->DamageIce >= threshold) {
        current_ = WeaponFXType::ICE;
    } else if (item->DamageLightning >= threshold || fx == 12130 || fx == 12021) {
        current_ = WeaponFXType::LIGHTNING;
    } else if (item->DamagePoison >= threshold) {
        current_ = WeaponFXType::POISON;
    }
    if (engine::GameObject* glow = Glow(current_)) {
        glow->SetActive(true);
    }
    return current_;
}

void WeaponFXBehaviour::ReCheckFX() {
    if (item_) {
        // CheckFX replaces item_ while still reading its argument, so this second reference keeps
        // the old copy alive until it returns.
        const auto item = item_;
        CheckFX(item.get());
    }
}

void WeaponFXBehaviour::ChangeVisibility() {
    if (engine::GameObject* parent = _fxParent.get()) {
        parent->SetActive(isMainPlayerWeapon_ || !HideWeaponFX);
    }
}

void WeaponFXBehaviour::SetMainPlayerWeapon(bool value) {
    isMainPlayerWeapon_ = value;
    ChangeVisibility();
}

WeaponFXBehaviour* WeaponFXBehaviour::AddGlows(engine::GameObject& weapon, engine::Vector3 tip) {
    engine::GameObject* parent = engine::GameObject::Create("WeaponFX", &weapon);
    parent->transform().SetLocalPosition(tip);
    auto glow = [&](const char* name, engine::Color color) {
        engine::GameObject* g = engine::GameObject::Create(name, parent);
        g->transform().SetLocalScale({0.22f, 0.22f, 0.22f});
        auto* r = g->AddComponent<engine::MeshRenderer>();
        r->mesh = "sphere";
        r->material().SetColor(color);
        r->material().SetFloat("_Alpha", color.a);
        return engine::Handle<engine::GameObject>(g);
    };
    // Glows are made before the behaviour wakes, so its first step finds and hides them.
    engine::GameObject* holder = engine::GameObject::Create("WeaponFXHolder", &weapon);
    // On an active holder the behaviour could wake with empty glow handles: HideAllFx would find
    // nothing to hide, and the glows made afterwards would stay lit.
    holder->SetActive(false);
    auto* fx = holder->AddComponent<WeaponFXBehaviour>();
    fx->_fxParent = parent;
    fx->_fireFX = glow("Fire", {1.0f, 0.45f, 0.1f, 1.0f});
    fx->_iceFX = glow("Ice", {0.55f, 0.85f, 1.0f, 1.0f});
    fx->_lightningFX = glow("Lightning", {0.95f, 0.95f, 0.35f, 1.0f});
    fx->_poisonFX = glow("Poison", {0.45f, 0.95f, 0.3f, 1.0f});
    holder->SetActive(true);
    return fx;
}

}  // namespace game
