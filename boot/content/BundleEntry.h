// One requested content bundle: loaded lazily from its hashed file on first
// use and kept open; remembers the scene objects (templates) taken from it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"

namespace game {

class BundleEntry {
public:
    explicit BundleEntry(std::string key) : key(std::move(key)) {}

    // 32 upper-case hex digits of the MD5 of the lower-cased ASCII key.
    static std::string HashName(const std::string& key);

    // Lower-cases `key`, then opens HashName(key) + ".v" once. A missing or
    // damaged file logs "File Missing:" + key and leaves the entry without a bundle.
    void Load();
    // Forgets the named objects and closes the bundle; with `unloadObjects` the
    // objects taken from it are destroyed. `isLoaded` and `mainObject` stay.
    void Unload(bool unloadObjects);

    std::shared_ptr<engine::AssetBundle> GetBundle();
    // The first asset as a scene object, looked up only by the request that
    // loads the bundle; none once another request loaded it first.
    std::shared_ptr<engine::TemplateAsset> GetMainObject();

    template <typename T>
    std::shared_ptr<T> GetFirst() {
        if (!bundle) {
            Load();
        }
        if (!bundle || bundle->GetAllAssetNames().empty()) {
            return nullptr;
        }
        return SafeLoad<T>(bundle->GetAllAssetNames().front());
    }

    // Every asset that is a T; none when there is no bundle.
    template <typename T>
    std::optional<std::vector<std::shared_ptr<T>>> GetAll() {
        if (!bundle) {
            Load();
        }
        if (!bundle) {
            return std::nullopt;
        }
        std::vector<std::shared_ptr<T>> out;
        for (const auto& name : bundle->GetAllAssetNames()) {
            if (auto asset = SafeLoad<T>(name)) {
                out.push_back(std::move(asset));
            }
        }
        return out;
    }

    template <typename T>
    std::shared_ptr<T> GetNamed(const std::string& name) {
        if (!bundle) {
            Load();
        }
        if (auto it = namedObjects.find(name); it != namedObjects.end()) {
            return std::dynamic_pointer_cast<T>(it->second);
        }
        if (!bundle) {
            return nullptr;
        }
        auto asset = SafeLoad<engine::Asset>(name);
        if (auto object = std::dynamic_pointer_cast<engine::TemplateAsset>(asset)) {
            namedObjects[name] = object;
        }
        return std::dynamic_pointer_cast<T>(asset);
    }

    std::string key;
    std::shared_ptr<engine::AssetBundle> bundle;
    std::shared_ptr<engine::TemplateAsset> mainObject;
    bool isLoaded = false;
    std::map<std::string, std::shared_ptr<engine::TemplateAsset>> namedObjects;

private:
    // A damaged asset is logged once per request and yields none.
    std::shared_ptr<engine::Asset> LoadLogged(const std::string& name);
    template <typename T>
    std::shared_ptr<T> SafeLoad(const std::string& name) {
        return std::dynamic_pointer_cast<T>(LoadLogged(name));
    }
};

}  // namespace game
