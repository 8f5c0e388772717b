/*
 * Decides where content files live and lets only plain names be joined to that place. Resolve
 * checks the name and then asks Get, which returns the override or the content folder inside the
 * data folder. The first Get for each data folder also runs MoveEarlierContent, while the shared
 * mutex is held. The old manifest is both the sign that there is something to move and the last
 * file moved.
 */
#include "boot/content/ContentFolder.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "boot/content/VersionManifest.h"
#include "engine/DurableFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct State {
    std::mutex mutex;
    // Empty means no override is in force.
    fs::path override;
    // Data folders whose earlier content was looked for in this process.
    std::set<fs::path> migrated;
};

State& Shared() {
    // Built on first use, so it is ready even for a call made during static initialisation, and
    // the language makes that construction thread-safe.
    static State s;
    return s;
}

// What an earlier version kept beside the content in the data folder and
// must stay there, whatever an old manifest listed.
constexpr std::string_view kDataFolderFiles[] = {"settings.json", "settings.json.tmp", "credentials.key",
                                                 "credentials.vault", "logs"};
constexpr std::string_view kManifest = "version.json";
constexpr std::string_view kContentPackFiles[] = {"Dlc.json", "DlcPacks"};

bool IsBundleFileName(std::string_view name) {
    // Only the exact form BundleFileName produces passes: 32 upper-case hex digits and ".v", 34
    // characters in all. Lower-case hex is refused.
    if (name.size() != 34 || name.substr(32) != ".v")
        return false;
    for (char c : name.substr(0, 32)) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

bool IsDataFolderFile(std::string_view name) {
    // The content folder lies in the data folder itself, so a manifest that lists "content" must
    // not cause a move of the folder into itself.
    if (name == ContentFolder::kFolderName)
        return true;
    for (std::string_view own : kDataFolderFiles) {
        if (name == own)
            return true;
    }
    return false;
}

bool MoveIn(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // The target is tested because a rename can silently replace an existing file. A missing
    // source is no error, which also covers a name that was already moved.
    if (!fs::exists(from, ec) || fs::exists(to, ec))
        return false;
    fs::rename(from, to, ec);
    if (ec) {
        engine::Log::Warning("Could not move " + from.string() + " into the content folder: " + ec.message());
        return false;
    }
    return true;
}

}  // namespace

fs::path ContentFolder::Get() {
    State& s = Shared();
    fs::path data;
    {
        std::lock_guard lock(s.mutex);
        if (!s.override.empty())
            return s.override;
        data = engine::Paths::DataFolder();
        // insert reports true only the first time a path is added, so each data folder is handled
        // once per process. The lock stays held during the move, so a second thread asking for the
        // folder waits until the files are in place.
        if (s.migrated.insert(data).second) {
            const fs::path content = data / kFolderName;
            std::error_code ec;
            fs::create_directories(content, ec);
            MoveEarlierContent(data, content);
        }
    }
    fs::path content = data / kFolderName;
    std::error_code ec;
    // Repeated on every call, so a folder deleted while the program runs comes back. A failure is
    // not reported here: the path is returned either way.
    fs::create_directories(content, ec);
    return content;
}

void ContentFolder::Set(fs::path folder) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.override = std::move(folder);
}

bool ContentFolder::IsPlainContentName(std::string_view name) {
    if (!engine::Paths::IsSafeName(name) || name.size() > 255 || name.front() == '.' || name.back() == '.' ||
        name.back() == ' ') {
        return false;
    }
    for (char c : name) {
        // Plain char may be signed, so bytes from 0x80 up could compare as negative. As unsigned
        // they fall in the refused range, which rules out UTF-8 names as well as control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F)
            return false;
        if (std::string_view(":*?\"<>|").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

std::optional<fs::path> ContentFolder::Resolve(std::string_view fileName) {
    if (!IsPlainContentName(fileName))
        return std::nullopt;
    return Get() / fs::path(std::string(fileName));
}

int ContentFolder::MoveEarlierContent(const fs::path& dataFolder, const fs::path& content) {
    std::error_code ec;
    // Without the manifest nothing is moved, even if bundle files lie there. This is also what
    // makes a call after a completed move return 0.
    if (!fs::exists(dataFolder / kManifest, ec))
        return 0;
    std::vector<std::string> names;
    try {
        for (const VersionDatas& entry : ReadManifestFile(dataFolder / kManifest).VersionDatas)
            names.push_back(entry.FileName);
    } catch (const ManifestError& e) {
        // The bundle files are still found by their names below.
        engine::Log::Warning(std::string("Earlier content manifest unreadable: ") + e.what());
    }
    // Names are gathered before any file is moved, so the folder does not change while it is being
    // listed. A bundle that the manifest also lists appears twice, but its second move finds no
    // source and adds 0.
    for (const auto& item : fs::directory_iterator(dataFolder, ec)) {
        const std::string name = item.path().filename().string();
        if (IsBundleFileName(name))
            names.push_back(name);
    }
    int moved = 0;
    for (const std::string& name : names) {
        // Manifest names are input like any other: a listed "settings.json" is a plain name, yet
        // it must stay. The manifest is skipped here because it has to go last.
        if (!IsPlainContentName(name) || IsDataFolderFile(name) || name == kManifest)
            continue;
        moved += MoveIn(dataFolder / name, content / name);
    }
    for (std::string_view name : kContentPackFiles)
        moved += MoveIn(dataFolder / name, content / name);
    // Last, so a move cut short starts again on the next run.
    moved += MoveIn(dataFolder / kManifest, content / kManifest);
    engine::DurableFile::SyncFolder(content);
    engine::DurableFile::SyncFolder(dataFolder);
    if (moved > 0)
        engine::Log::Info("Moved " + std::to_string(moved) + " content files of an earlier version into " +
                          content.string());
    return moved;
}

}  // namespace game
