/*
 * Builds a clan cape out of box shapes and decides which of its layers the local player sees. The
 * setters write texture and colour into the materials, while ToggleFrameSymbol picks the view from
 * the owner's relation to the local player and applies it through KeepMaterials. The cloth's full
 * material list is remembered on first use, so a view can drop layers and a later one can bring
 * them back. Live capes are kept in a static list, through which a change of the effect setting
 * reaches them all.
 */
#include "world/looks/CapeBehaviour.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/StaticResets.h"
#include "engine/Templates.h"
#include "engine/world/Renderer.h"
#include "world/looks/ItemModelShapes.h"
#include "world/units/MainPlayer.h"
#include "world/units/PlayerBase.h"

namespace game {

namespace {

// The constant exists for its initializer, which registers the reset of the class's static state
// at program start.
[[maybe_unused]] const bool kStaticsResetRegistered = engine::StaticResets::Add("CapeBehaviour", [] {
    CapeBehaviour::HideCapeFX = false;
    CapeBehaviour::CapeBehaviours.clear();
});

// The frame has no index of its own: it is the last material, at 1 on a two-material cloth and at
// 2 on a three-material one.
constexpr std::size_t kPicture = 0;
constexpr std::size_t kEffect = 1;

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get(); o != nullptr && o->activeSelf() != shown) {
        o->SetActive(shown);
    }
}

}  // namespace

// Averages the pixels whose alpha is at least 128, reading four bytes per pixel. Two such pixels
// with red 255 and 0 give 127.5 / 255 = 0.5. With no sprite, no pixels or none opaque enough the
// result is white, which also avoids a division by zero. The returned alpha is 1, so callers put
// back the material's own.
engine::Color CapeBehaviour::TintOf(const engine::ui::SpritePtr& sprite) {
    if (!sprite || sprite->pixels().empty()) {
        return engine::Color::white();
    }
    const auto& px = sprite->pixels();
    double r = 0, g = 0, b = 0;
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        if (px[i + 3] < 128) {
            continue;
        }
        r += px[i];
        g += px[i + 1];
        b += px[i + 2];
        ++n;
    }
    if (n == 0) {
        return engine::Color::white();
    }
    const auto channel = [n](double sum) { return static_cast<float>(sum / static_cast<double>(n) / 255.0); };
    return {channel(r), channel(g), channel(b), 1.0f};
}

void CapeBehaviour::Build(engine::GameObject& root) {
    root.SetName(kTemplate);
    auto* cape = root.AddComponent<CapeBehaviour>();
    // The edge sits a little behind the cloth and stands out around it.
    engine::SkinnedMeshRenderer* edge = ItemModelShapes::AddShape(
        root, "Frame", "cube", {0.0f, -0.62f, -0.035f}, {0.7f, 1.28f, 0.03f}, cape->_defaultFrameColor);
    engine::SkinnedMeshRenderer* cloth = ItemModelShapes::AddShape(
        root, "Cloth", "cube", {0.0f, -0.6f, -0.06f}, {0.6f, 1.16f, 0.03f}, engine::Color::white());
    auto effect = std::make_shared<engine::Material>("CapeEffect", engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    auto frame = std::make_shared<engine::Material>("CapeFrame", cape->_defaultFrameColor);
    // The order is a contract: kPicture and kEffect index into this list and the frame is read
    // from its end. The effect layer starts with a colour alpha of 0.
    cloth->SetMaterials({cloth->materials().front(), effect, frame});
    engine::SkinnedMeshRenderer* symbol = ItemModelShapes::AddShape(
        root, "Symbol", "cube", {0.0f, -0.45f, -0.085f}, {0.26f, 0.26f, 0.02f}, engine::Color::white());
    symbol->gameObject().SetActive(false);
    cape->_capeSkinnedMesh = cloth;
    cape->_frameEdge = edge;
    cape->_symbolSkinnedMesh = symbol;
    cape->_cloth = engine::GameObject::Create("Cloth Simulation", &root);
    cape->_clothWindZone = engine::GameObject::Create("Cloth Wind", &root);
}

void CapeBehaviour::RegisterTemplate() {
    engine::Templates::Register(kTemplate, &CapeBehaviour::Build);
}

void CapeBehaviour::Start() {
    CapeBehaviours.emplace_back(this);
    ToggleFrameSymbol();
}

// Removes this cape and, in the same pass, any handle whose cape is already gone.
void CapeBehaviour::OnDestroy() {
    std::erase_if(CapeBehaviours,
                  [this](const engine::Handle<CapeBehaviour>& h) { return !h || h.get() == this; });
}

void CapeBehaviour::HideCapeFXChanged(bool hide) {
    HideCapeFX = hide;
    // Dead handles must go first, because the loop below dereferences each one without a check.
    std::erase_if(CapeBehaviours, [](const engine::Handle<CapeBehaviour>& h) { return !h; });
    for (const auto& cape : CapeBehaviours) {
        cape->CheckFxVisibility();
    }
}

// Works on the list the cloth wears now, which is enough because every view keeps the picture at
// index 0.
void CapeBehaviour::SetCapeTexture(const engine::ui::SpritePtr& sprite) {
    engine::SkinnedMeshRenderer* cloth = _capeSkinnedMesh.get();
    engine::Material* picture = cloth != nullptr ? cloth->materialAt(kPicture) : nullptr;
    if (picture == nullptr) {
        return;
    }
    picture->SetTexture(sprite ? sprite->name() : std::string());
    engine::Color tint = TintOf(sprite);
    // Keeps the current alpha, so that changing the picture does not undo a fade.
    tint.a = picture->alpha();
    picture->SetColor(tint);
}

void CapeBehaviour::SetCapeFrame(const engine::ui::SpritePtr& sprite) {
    // Written to the cloth's own frame even while an onlooker's view leaves it off, so that it
    // comes back as chosen.
    const auto& authored = Authored();
    // With fewer than two materials the last one would be the picture itself, which the frame must
    // not overwrite.
    if (authored.size() < 2 || !authored.back()) {
        return;
    }
    engine::Material& frame = *authored.back();
    frame.SetTexture(sprite ? sprite->name() : std::string("DefaultCapeFrame"));
    engine::Color tint = sprite ? TintOf(sprite) : _defaultFrameColor;
    tint.a = frame.alpha();
    frame.SetColor(tint);
    SyncFrameEdge();
}

// Copies the list the first time the cloth is available and returns that copy from then on.
// KeepMaterials calls this before it cuts the cloth down, so the copy holds the full set, and its
// shared pointers keep dropped materials alive.
const std::vector<std::shared_ptr<engine::Material>>& CapeBehaviour::Authored() {
    if (authored_.empty()) {
        if (engine::SkinnedMeshRenderer* cloth = _capeSkinnedMesh.get()) {
            authored_ = cloth->materials();
        }
    }
    return authored_;
}

void CapeBehaviour::SetSymbol(const engine::ui::SpritePtr& sprite) {
    // Recorded before the patch is checked and whatever the view, so ToggleFrameSymbol can later
    // show the patch again for an owner who is no longer an enemy.
    symbolSet_ = sprite != nullptr;
    engine::SkinnedMeshRenderer* patch = _symbolSkinnedMesh.get();
    if (patch == nullptr) {
        return;
    }
    if (sprite) {
        patch->material().SetTexture(sprite->name());
        engine::Color tint = TintOf(sprite);
        tint.a = patch->material().alpha();
        patch->material().SetColor(tint);
    }
    // An enemy's cape keeps its patch hidden whatever symbol it carries.
    const PlayerBase* owner = GetComponentInParent<PlayerBase>(true);
    const MainPlayer* me = MainPlayer::Instance();
    const bool enemy = owner != nullptr && me != nullptr && owner != me && me->IsEnemy(owner);
    SetShown(engine::Handle<engine::GameObject>(&patch->gameObject()), symbolSet_ && !enemy);
}

void CapeBehaviour::ToggleCloth(bool on) {
    SetShown(_cloth, on);
    if (!on) {
        SetEffectAlpha(0.0f);
    }
}

void CapeBehaviour::SetEffectAlpha(float alpha) {
    // Only the three-material cloth has an effect layer.
    const auto& authored = Authored();
    if (authored.size() > 2 && authored[kEffect]) {
        authored[kEffect]->SetFloat("_Alpha", alpha);
    }
}

// Puts the chosen subset on the cloth, skipping indices past the end. With picture, effect and
// frame, {0, 2} leaves picture and frame, and a later {0, 1, 2} restores all three.
void CapeBehaviour::KeepMaterials(const std::vector<std::size_t>& keep) {
    engine::SkinnedMeshRenderer* cloth = _capeSkinnedMesh.get();
    if (cloth == nullptr) {
        return;
    }
    // Chosen from the cloth's own materials, never from what an earlier view left: a view that
    // drops layers can be undone by the next, and no material is thrown away.
    const auto& authored = Authored();
    std::vector<std::shared_ptr<engine::Material>> kept;
    for (std::size_t index : keep) {
        if (index < authored.size()) {
            kept.push_back(authored[index]);
        }
    }
    // Compares the pointers, so a view that is already in place costs no update of the cloth or of
    // the owner's registry.
    if (kept == cloth->materials()) {
        return;
    }
    cloth->SetMaterials(kept);
    if (PlayerBase* owner = GetComponentInParent<PlayerBase>(true)) {
        owner->UnitArmorBehaviour.UpdateMaterialsRenderers(*cloth, kept);
    }
    SyncFrameEdge();
}

void CapeBehaviour::KeepAllMaterials() {
    std::vector<std::size_t> all(Authored().size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = i;
    }
    KeepMaterials(all);
}

// Copies texture and colour from the frame to the edge but keeps the edge's own alpha. It has to
// run after each change of the frame or of the worn list, or the edge would show an old frame.
void CapeBehaviour::SyncFrameEdge() {
    engine::SkinnedMeshRenderer* cloth = _capeSkinnedMesh.get();
    engine::SkinnedMeshRenderer* edge = _frameEdge.get();
    if (cloth == nullptr || edge == nullptr) {
        return;
    }
    // The edge draws the cloth's frame material; a cloth cut down to its picture has no frame.
    const bool framed = cloth->materials().size() >= 2 && cloth->materials().back();
    if (framed) {
        const engine::Material& frame = *cloth->materials().back();
        edge->material().SetTexture(frame.texture());
        engine::Color tint = frame.color();
        tint.a = edge->material().alpha();
        edge->material().SetColor(tint);
    }
    SetShown(engine::Handle<engine::GameObject>(&edge->gameObject()), framed);
}

// Chooses between three views: the wearer's own cape, an enemy's and anyone else's. It can be
// called again at any time, since each branch sets its view from the remembered materials and not
// from the previous view.
void CapeBehaviour::ToggleFrameSymbol() {
    // Stands before the owner check so that a cape on a figure without a PlayerBase loses its
    // effect too.
    if (HideSelfCapeFX) {
        SetEffectAlpha(0.0f);
    }
    PlayerBase* owner = GetComponentInParent<PlayerBase>(true);
    if (owner == nullptr) {
        return;
    }
    MainPlayer* me = MainPlayer::Instance();
    if (owner->isMainPlayer()) {
        KeepAllMaterials();
        SetShown(_cloth, true);
        SetShown(_clothWindZone, true);
        const float fade = owner->UnitArmorBehaviour.CurrentFadeValue();
        // Either switch forces 0. Otherwise a fully opaque wearer gets kSelfEffectAlpha, and one
        // in mid-fade, say at 0.4, gets 0.4, so the effect fades along with the body.
        SetEffectAlpha(HideCapeFX || HideSelfCapeFX ? 0.0f : (fade == 1.0f ? kSelfEffectAlpha : fade));
        return;
    }
    engine::SkinnedMeshRenderer* patch = _symbolSkinnedMesh.get();
    if (me != nullptr && me->IsEnemy(owner)) {
        if (patch != nullptr) {
            SetShown(engine::Handle<engine::GameObject>(&patch->gameObject()), false);
        }
        // One material is left, so SyncFrameEdge hides the edge as well.
        KeepMaterials({kPicture});
        return;
    }
    // No longer an enemy's: its symbol shows again if it has one.
    if (patch != nullptr) {
        SetShown(engine::Handle<engine::GameObject>(&patch->gameObject()), symbolSet_);
    }
    // Three materials become {0, 2}, dropping the effect layer. A two-material cloth has no such
    // layer and is kept whole.
    if (Authored().size() > 2) {
        KeepMaterials({kPicture, Authored().size() - 1});
    } else {
        KeepAllMaterials();
    }
}

}  // namespace game
