/*
 * Makes a screen's scene from a bundle template, or through SpawnFrom when that is set, and
 * destroys it again.
 */
#include "account/character/ScreenScene.h"

#include "boot/content/NewBundleLoader.h"
#include "engine/assets/Asset.h"

namespace game {

engine::GameObject* ScreenScene::Make(const std::string& bundle, const std::string& asset,
                                      engine::GameObject* parent) {
    engine::GameObject* scene = nullptr;
    // A set SpawnFrom replaces the bundles completely; if it returns null, they are not tried.
    if (SpawnFrom) {
        scene = SpawnFrom(bundle, asset, parent);
    } else if (NewBundleLoader* loader = NewBundleLoader::instance()) {
        if (auto prefab = loader->GetIn<engine::TemplateAsset>(bundle, asset)) {
            scene = prefab->Instantiate(parent);
        }
    }
    if (scene == nullptr) {
        engine::Log::Warning("Scene template missing: " + bundle + "/" + asset);
    }
    return scene;
}

void ScreenScene::Destroy() {
    if (engine::GameObject* scene = instance_.get()) {
        engine::Destroy(scene);
    }
    // Cleared even when the scene was already gone, so a repeated call does nothing.
    instance_.reset();
}

}  // namespace game
