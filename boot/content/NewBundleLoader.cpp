/*
 * Keeps one entry per requested key, created by Entry on first use and held until an unload call
 * removes it. The map is indexed by the key the caller asked for, while the entry itself is built
 * with the key of the bundle really used, which may differ after a redirect. The server id and the
 * NPC key come from two replaceable functions, consulted only when a redirected entry is created
 * or their getters are called.
 */
#include "boot/content/NewBundleLoader.h"

#include <filesystem>

#include "boot/content/BundleName.h"
#include "boot/content/ContentFolder.h"
#include "boot/content/VSceneManagement.h"
#include "core/game/GameController.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace game {

namespace {

// The number the game server sent in SERVER_BUNDLE_ID, unless a test installs another source.
int GameServerBundleId() {
    return GameController::ServerBundleID;
}

std::function<int()>& ServerBundleIdSource() {
    // A local static returned by reference: it is built on first use, and the setter replaces it
    // in place.
    static std::function<int()> source = GameServerBundleId;
    return source;
}

// The stored setting, read without writing the default back.
std::optional<std::string> StoredNpcBaseKey() {
    auto& settings = engine::Settings::Default();
    // A setting stored as another kind counts as absent.
    if (settings.KindOf("GetNpcBaseKey_npcbase") != engine::Settings::Kind::String) {
        return std::nullopt;
    }
    return settings.GetString("GetNpcBaseKey_npcbase");
}

std::function<std::optional<std::string>()>& NpcBaseKeySource() {
    static std::function<std::optional<std::string>()> source = StoredNpcBaseKey;
    return source;
}

bool ContentFileExists(const std::string& key) {
    auto path = ContentFolder::Resolve(BundleFileName(key));
    std::error_code ec;
    // A name that Resolve refuses counts as missing, and the error_code overload reports a file
    // system error as false instead of throwing.
    return path && std::filesystem::is_regular_file(*path, ec);
}

}  // namespace

void NewBundleLoader::SetServerBundleIdSource(std::function<int()> source) {
    // An empty std::function would throw when called, so it is swapped for the default.
    ServerBundleIdSource() = source ? std::move(source) : GameServerBundleId;
}

void NewBundleLoader::SetNpcBaseKeySource(std::function<std::optional<std::string>()> source) {
    NpcBaseKeySource() = source ? std::move(source) : StoredNpcBaseKey;
}

void NewBundleLoader::InitializeInstance() {
    // The registry outlives every scene: bundles stay open across zone changes.
    gameObject().SetSurviveSceneLoad(true);
    // The game controller places the unit registry object from the bundles.
    if (!GameController::Links.placeUnitController) {
        GameController::Links.placeUnitController = [](engine::GameObject* parent) {
            // The loader is looked up at each call instead of capturing this, so the callback does
            // not depend on the instance that installed it.
            NewBundleLoader* loader = NewBundleLoader::instance();
            auto prefab = loader ? loader->GetPrefab(GameController::kUnitControllerKey) : nullptr;
            if (!prefab) {
                engine::Log::Warning("GameController: no unit registry object in the bundles");
                return;
            }
            prefab->Instantiate(parent);
            // Runs after the copy is made, and passes false for the objects where UnloadAsset
            // passes true. The match is by substring, so other keys containing this one are
            // dropped too.
            loader->UnloadByName(GameController::kUnitControllerKey, false);
        };
    }
}

BundleEntry& NewBundleLoader::Entry(const std::string& key, bool redirect) {
    // An existing entry wins whatever the redirect flag says; the flag counts only at creation. A
    // changed server id or NPC key therefore takes effect only after the key has been unloaded.
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        return it->second;
    }
    std::string fileKey = key;
    if (redirect && key == "gameminidata") {
        fileKey = GetMiniDataFile();
    } else if (redirect && key == "npcbase") {
        fileKey = GetNpcBaseKey();
    }
    return entries_.emplace(key, BundleEntry(fileKey)).first->second;
}

std::shared_ptr<engine::TemplateAsset> NewBundleLoader::GetPrefab(const std::string& key) {
    // The file is checked only for a key without an entry, so that asking for an unknown template
    // leaves the registry unchanged.
    if (!entries_.count(key) && !ContentFileExists(key)) {
        return nullptr;
    }
    return Entry(key, false).GetMainObject();
}

std::string NewBundleLoader::GetMiniDataFile() const {
    int id = ServerBundleIdSource()();
    engine::Log::Info("SelectedServer:" + std::to_string(id));
    // For id 3 the candidate is "server_3_minidata".
    std::string candidate = "server_" + std::to_string(id) + "_minidata";
    return ContentFileExists(candidate) ? candidate : "default_minidata";
}

std::string NewBundleLoader::GetNpcBaseKey() const {
    auto stored = NpcBaseKeySource()();
    // Only an absent value falls back; a stored empty string is returned as it is.
    return stored ? *stored : "npcbase";
}

void NewBundleLoader::UnloadAsset(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        return;
    }
    it->second.Unload(true);
    entries_.erase(it);
}

void NewBundleLoader::UnloadByName(const std::string& text, bool unloadObjects) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.find(text) != std::string::npos) {
            it->second.Unload(unloadObjects);
            // erase returns the next element, so the loop advances only in the other branch. The
            // text "npc" would match "npcbase", and an empty text matches every key.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void NewBundleLoader::LoadTestScene(const std::string& /*sceneName*/) {
    BundleEntry entry("zone");
    entry.Load();
    // Copied out because the entry is moved into the map before the scenes are started.
    auto bundle = entry.bundle;
    // emplace leaves an existing key untouched, so the old "zone" entry has to go first. A failed
    // load still leaves the new entry registered.
    entries_.erase("zone");
    entries_.emplace("zone", std::move(entry));
    if (!bundle) {
        return;
    }
    for (const auto& path : bundle->GetAllScenePaths()) {
        VSceneManagement::BeginSceneLoad(engine::SceneAsset::SceneNameOf(path));
    }
}

void NewBundleLoader::ReleaseAll() {
    for (auto& [key, entry] : entries_) {
        // Entries without a loaded bundle have nothing to unload and are simply dropped by the
        // clear below.
        if (entry.bundle) {
            entry.bundle->Unload(true);
            entry.bundle.reset();
        }
    }
    entries_.clear();
}

}  // namespace game
