/*
 * Supplies the items controller with texts and pictures by giving it two functions that read from
 * the bundle loader.
 */
#include "boot/items/ItemContentFromBundles.h"

#include "boot/content/NewBundleLoader.h"
#include "core/items/ItemsController.h"

namespace game {

// Each function looks the loader up when called, not when installed; without a loader they return
// null and nullopt.
void InstallItemContentFromBundles() {
    ItemsController::SetContentSource(ItemContentSource{
        [](const std::string& bundle, const std::string& asset) -> std::shared_ptr<engine::TextAsset> {
            auto* loader = NewBundleLoader::instance();
            return loader ? loader->GetIn<engine::TextAsset>(bundle, asset) : nullptr;
        },
        [](const std::string& bundle) -> std::optional<std::vector<std::shared_ptr<engine::SpriteAsset>>> {
            auto* loader = NewBundleLoader::instance();
            if (!loader) {
                return std::nullopt;
            }
            return loader->GetDatas<engine::SpriteAsset>(bundle);
        }});
}

}  // namespace game
