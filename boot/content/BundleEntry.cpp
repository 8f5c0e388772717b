#include "boot/content/BundleEntry.h"

#include "boot/content/BundleName.h"
#include "boot/content/ManifestMarks.h"
#include "boot/content/VSceneManagement.h"
#include "engine/Log.h"

namespace game {

std::string BundleEntry::HashName(const std::string& key) {
    return BundleHashName(key);
}

void BundleEntry::Load() {
    for (auto& c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    if (bundle) {
        return;
    }
    bundle = VSceneManagement::LoadResources(HashName(key) + ".v");
    if (!bundle) {
        engine::Log::Info("File Missing:" + key);
    } else {
        isLoaded = true;
    }
}

void BundleEntry::Unload(bool unloadObjects) {
    if (!bundle) {
        return;
    }
    namedObjects.clear();
    bundle->Unload(unloadObjects);
    bundle.reset();
}

std::shared_ptr<engine::AssetBundle> BundleEntry::GetBundle() {
    if (!bundle) {
        Load();
    }
    return bundle;
}

std::shared_ptr<engine::TemplateAsset> BundleEntry::GetMainObject() {
    if (isLoaded || bundle) {
        return mainObject;
    }
    Load();
    if (bundle && !bundle->GetAllAssetNames().empty()) {
        mainObject = SafeLoad<engine::TemplateAsset>(bundle->GetAllAssetNames().front());
    }
    return mainObject;
}

std::shared_ptr<engine::Asset> BundleEntry::LoadLogged(const std::string& name) {
    try {
        return bundle->LoadAsset(name);
    } catch (const std::exception& ex) {
        // The index was sound but this asset's data is not: the file needs fetching again.
        engine::Log::Error("bundle " + key + ": " + ex.what());
        InvalidateManifestEntry(HashName(key) + ".v");
        return nullptr;
    }
}

}  // namespace game
