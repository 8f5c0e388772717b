// A clan cape worn on a player's back: the cape's picture, its effect layer and its frame are
// the materials of one cloth mesh (picture first, frame last), the clan symbol is a patch of its
// own. Who looks at it decides what is shown: the wearer sees the effect layer, friends the
// picture and the frame, enemies the picture alone.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class Material;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class CapeBehaviour : public engine::Component {
public:
    static constexpr const char* kTemplate = "ClanCape";
    // The effect layer's strength on the wearer's own opaque cape.
    static constexpr float kSelfEffectAlpha = 0.914f;

    // Settings switch: the wearer's own cape shows no effect layer.
    static inline bool HideCapeFX = false;
    // Every live cape, for the settings switch.
    static inline std::vector<engine::Handle<CapeBehaviour>> CapeBehaviours;

    // Set by the template: the cloth (materials: picture, effect layer, frame), the edge that
    // draws the frame material around the cloth, and the symbol patch.
    engine::Handle<engine::SkinnedMeshRenderer> _capeSkinnedMesh;
    engine::Handle<engine::SkinnedMeshRenderer> _frameEdge;
    engine::Handle<engine::SkinnedMeshRenderer> _symbolSkinnedMesh;
    engine::Handle<engine::GameObject> _cloth;
    engine::Handle<engine::GameObject> _clothWindZone;
    engine::Color _defaultFrameColor{0.85f, 0.7f, 0.25f, 1.0f};
    // Never shows the effect layer (the shop's preview figure).
    bool HideSelfCapeFX = false;

    // Builds the cape's shapes (registered under kTemplate by RegisterTemplate).
    static void Build(engine::GameObject& root);
    static void RegisterTemplate();

    // The picture's texture and colour go to the cloth; none leaves it plain.
    void SetCapeTexture(const engine::ui::SpritePtr& sprite);
    // The frame's picture; none brings back the default frame.
    void SetCapeFrame(const engine::ui::SpritePtr& sprite);
    // None hides the symbol patch; a picture shows it in the picture's colour.
    void SetSymbol(const engine::ui::SpritePtr& sprite);
    void CheckFxVisibility() { ToggleFrameSymbol(); }
    void ToggleCloth(bool on);
    // Re-applies HideCapeFX to every live cape.
    static void HideCapeFXChanged(bool hide);

    // The colour a picture is drawn in on the low-poly cloth: the mean of its opaque pixels.
    static engine::Color TintOf(const engine::ui::SpritePtr& sprite);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ToggleFrameSymbol();
    void SetEffectAlpha(float alpha);
    // Shows only the cloth's own materials at `keep`, recorded with the owner's renderer registry.
    void KeepMaterials(const std::vector<std::size_t>& keep);
    void KeepAllMaterials();
    // The cloth's materials as built (picture, effect layer, frame), whatever a view shows.
    const std::vector<std::shared_ptr<engine::Material>>& Authored();
    void SyncFrameEdge();

    bool symbolSet_ = false;
    std::vector<std::shared_ptr<engine::Material>> authored_;
};

}  // namespace game
