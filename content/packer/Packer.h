// Packs the local world's content: builds each bundle of bundles.json,
// scrambles it with the content cipher, stores it under its hashed name and
// writes the patch manifest that lists the stored files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/content/VersionManifest.h"
#include "engine/assets/BundleWriter.h"

namespace packer {

class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PackedBundle {
    std::string key;
    std::string fileName;  // hashed name + ".v"
    std::vector<std::string> assets;
    std::uint64_t size = 0;
    std::string hash;  // MD5 of the stored (scrambled) bytes, lower-case hex
};

struct PackResult {
    std::vector<PackedBundle> bundles;
    game::VersionControlData manifest;
};

// One bundle definition ({"key", "assets": [...]}) into a writer; file paths
// are relative to `sourceDir`.
engine::BundleWriter BuildBundle(const nlohmann::json& definition, const std::filesystem::path& sourceDir);

// Reads <sourceDir>/bundles.json and <sourceDir>/cipher_pairs.txt and writes
//   <outDir>/packed/<HASH>.v    the scrambled bundles (stale .v files removed)
//   <outDir>/version.json       the patch manifest of those files
//   <outDir>/cipher_pairs.bin   the substitution pairs as the version server sends them
//   <outDir>/content_index.json key, file name and asset names of each bundle
PackResult Pack(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir);

// The theme's pictures (asset kind "theme-art"): each as a sprite, with the table of their slices.
void AddThemeArt(engine::BundleWriter& writer);

// Generated icon picture: a framed square whose colour follows the name.
std::vector<std::uint8_t> MakeIconPng(const std::string& name, int size = 16);

}  // namespace packer
