/*
 * Lights one of the two sprites above a player, or neither. ChangeSelectTarget picks the sprite
 * for the leader's or the plain case, and the matching static switch can still keep it dark.
 * LoadSettings only fills those switches, so marks already on screen keep their look until their
 * next ChangeSelectTarget or OnEnable.
 */
#include "world/units/PlayerTargetSelectBehaviour.h"

#include "engine/Settings.h"
#include "engine/Templates.h"
#include "engine/world/Renderer.h"

namespace game {

namespace {

// A handle that gives no object is skipped, so a mark without its sprites can still be switched.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(active);
    }
}

bool Shown(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* o = object.get();
    return o != nullptr && o->activeSelf();
}

}  // namespace

void PlayerTargetSelectBehaviour::ChangeSelectTarget(bool leader) {
    // With leader true and HidePartyLeaderTargetMark set, both sprites go dark; the plain one does
    // not stand in.
    SetActive(_target, !leader && !HideTargetMark);
    SetActive(_leaderTarget, leader && !HidePartyLeaderTargetMark);
}

void PlayerTargetSelectBehaviour::HideAll() {
    SetActive(_target, false);
    SetActive(_leaderTarget, false);
}

bool PlayerTargetSelectBehaviour::PlainShown() const {
    return Shown(_target);
}

bool PlayerTargetSelectBehaviour::LeaderShown() const {
    return Shown(_leaderTarget);
}

// A mark taken from the pool again starts plain and at scale 1, whatever its last use left behind.
void PlayerTargetSelectBehaviour::OnEnable() {
    ChangeSelectTarget(false);
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void PlayerTargetSelectBehaviour::LoadSettings() {
    engine::Settings& settings = engine::Settings::Default();
    // A key that was never stored reads as 0, which leaves the marks visible.
    HideTargetMark = settings.GetInt(kHideTargetMarkKey, 0) != 0;
    HidePartyLeaderTargetMark = settings.GetInt(kHidePartyLeaderTargetMarkKey, 0) != 0;
}

void PlayerTargetSelectBehaviour::RegisterTemplate() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        root.SetName(kTemplate);
        auto* mark = root.AddComponent<PlayerTargetSelectBehaviour>();
        auto sprite = [&root](const char* name, engine::Color color) {
            engine::GameObject* child = engine::GameObject::Create(name, &root);
            auto* renderer = child->AddComponent<engine::MeshRenderer>();
            renderer->mesh = "diamond";
            renderer->material().SetColor(color);
            child->transform().SetLocalScale({0.4f, 0.4f, 0.4f});
            return child;
        };
        mark->_target = sprite("Target", {1.0f, 0.25f, 0.2f, 1.0f});
        mark->_leaderTarget = sprite("LeaderTarget", {1.0f, 0.8f, 0.1f, 1.0f});
    });
}

}  // namespace game
