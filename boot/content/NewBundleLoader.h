// The registry of content bundles by asset key: the rest of the game asks it
// for templates, tables and named assets and never names bundle files.
// "gameminidata" in GetIn resolves to the chosen server's table bundle and
// "npcbase" to the stored NPC bundle key; the choice holds until the key is unloaded.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/content/BundleEntry.h"
#include "core/singleton/Singleton.h"

namespace game {

class NewBundleLoader : public Singleton<NewBundleLoader> {
public:
    // The template of a key, or none; a key whose file is missing makes no entry.
    std::shared_ptr<engine::TemplateAsset> GetPrefab(const std::string& key);

    template <typename T>
    std::shared_ptr<T> GetData(const std::string& key) {
        return Entry(key, false).template GetFirst<T>();
    }
    template <typename T>
    std::optional<std::vector<std::shared_ptr<T>>> GetDatas(const std::string& key) {
        return Entry(key, false).template GetAll<T>();
    }
    template <typename T>
    std::shared_ptr<T> GetIn(const std::string& key, const std::string& assetName) {
        return Entry(key, true).template GetNamed<T>(assetName);
    }

    // "server_{id}_minidata" when that file exists, else "default_minidata".
    std::string GetMiniDataFile() const;
    // The stored setting "GetNpcBaseKey_npcbase", "npcbase" when absent.
    std::string GetNpcBaseKey() const;

    void UnloadAsset(const std::string& key);
    // Every entry whose requested key contains `text` (case-sensitive).
    void UnloadByName(const std::string& text, bool unloadObjects);
    // Loads the bundle of "zone" and each of its scenes in turn.
    void LoadTestScene(const std::string& sceneName);
    void ReleaseAll();

    const std::map<std::string, BundleEntry>& entries() const { return entries_; }
    bool HasEntry(const std::string& key) const { return entries_.count(key) != 0; }

    // Where the game controller's server bundle id comes from (0 until it is
    // wired), and the NPC bundle key (the engine's stored settings by default).
    // An empty function restores the default.
    static void SetServerBundleIdSource(std::function<int()> source);
    static void SetNpcBaseKeySource(std::function<std::optional<std::string>()> source);

protected:
    void InitializeInstance() override;

private:
    BundleEntry& Entry(const std::string& key, bool redirect);

    std::map<std::string, BundleEntry> entries_;
};

}  // namespace game
