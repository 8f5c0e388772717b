/*
 * Reads the whole manifest, changes one hash in memory and writes everything back. Manifest errors
 * are logged, not thrown, so a caller cannot tell whether the mark was made.
 */
#include "boot/content/ManifestMarks.h"

#include <algorithm>

#include "boot/content/ContentFolder.h"
#include "boot/content/VersionManifest.h"
#include "engine/Log.h"

namespace game {

namespace {

std::string Lower(std::string s) {
    // Folds A-Z only, whatever the locale; other bytes stay unchanged.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    });
    return s;
}

}  // namespace

void InvalidateManifestEntry(const std::string& fileName) {
    auto path = ContentFolder::Get() / "version.json";
    VersionControlData manifest;
    try {
        manifest = ReadManifestFile(path);
    } catch (const ManifestError& ex) {
        engine::Log::Warning("cannot mark " + fileName + " for fetching again: " + ex.what());
        return;
    }
    const std::string wanted = Lower(fileName);
    for (auto& entry : manifest.VersionDatas) {
        if (Lower(entry.FileName) == wanted) {
            entry.Hash = kBrokenFileHash;
            // Later entries with the same name keep their hashes.
            break;
        }
    }
    try {
        WriteManifestFile(path, manifest);
    } catch (const ManifestError& ex) {
        engine::Log::Warning(std::string("cannot write the manifest: ") + ex.what());
    }
}

}  // namespace game
