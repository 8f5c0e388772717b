// Shared set-up of the content tests: a private content folder, the cipher
// built from a test permutation, scrambled bundle files and manifests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "boot/content/BundleName.h"
#include "boot/content/ContentCipher.h"
#include "boot/content/ContentFolder.h"
#include "boot/content/VersionManifest.h"
#include "engine/Paths.h"
#include "engine/assets/BundleWriter.h"

namespace content_test {

using Bytes = std::vector<std::uint8_t>;

// The content classes used here keep their state in statics, so this fixture points them at a
// folder of its own before each test and clears them afterwards. Tests write bundles and manifests
// through the helpers below and read them back from the same folder.
class ContentFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id separates test programs running at the same time, and the counter
        // separates the tests within one process.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vc_content_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        // A folder left behind under the same name, for instance after a crash with a reused
        // process id, would otherwise feed old files into this test.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        game::ContentFolder::Set(folder_);
        engine::Paths::SetDataFolder(folder_ / "data");
        game::ContentCipher::Reset();
        Bytes pairs;
        for (int s = 0; s < 256; ++s) {
            pairs.push_back(static_cast<std::uint8_t>(s));
            // 73 is odd and so shares no factor with 256, which makes the mapping hit each plain
            // byte exactly once. Stored byte 4 stands for 4 * 73 + 11 = 303, which wraps to 47. A
            // table with repeated plain values would be refused by BuildTables.
            pairs.push_back(static_cast<std::uint8_t>((s * 73 + 11) % 256));
        }
        game::ContentCipher::BuildTables(pairs);
    }

    void TearDown() override {
        game::ContentFolder::Set({});
        engine::Paths::SetDataFolder({});
        game::ContentCipher::Reset();
        std::error_code ec;
        // The error_code overload reports a failure instead of throwing, so a file still held open
        // does not turn clean-up into a test failure.
        std::filesystem::remove_all(folder_, ec);
    }

    std::filesystem::path PathOf(const std::string& key) const { return folder_ / game::BundleFileName(key); }

    // Stores the bundle scrambled under the key's hashed name; returns the stored bytes.
    Bytes WriteBundle(const std::string& key, const engine::BundleWriter& writer) {
        Bytes bytes = writer.Finish();
        // Encode works in place and needs the tables built in SetUp.
        game::ContentCipher::Encode(bytes);
        WriteRaw(PathOf(key), bytes);
        return bytes;
    }

    static void WriteRaw(const std::filesystem::path& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static Bytes ReadRaw(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A manifest listing the given keys' files with hash "h-<key>".
    void WriteManifest(const std::vector<std::string>& keys) {
        game::VersionControlData manifest;
        manifest.CurrentVersion = 7;
        for (const auto& key : keys) {
            game::VersionDatas entry;
            entry.FileName = game::BundleFileName(key);
            entry.Hash = "h-" + key;
            entry.FileSize = 10;
            manifest.VersionDatas.push_back(entry);
        }
        game::WriteManifestFile(folder_ / "version.json", manifest);
    }

    // Looks the file up by its hashed name, as WriteManifest stored it, and returns a marker text
    // when it is not listed, so a failed comparison shows a missing entry rather than an empty
    // hash.
    std::string HashInManifest(const std::string& key) const {
        auto manifest = game::ReadManifestFile(folder_ / "version.json");
        for (const auto& e : manifest.VersionDatas) {
            if (e.FileName == game::BundleFileName(key)) {
                return e.Hash;
            }
        }
        return "(no entry)";
    }

    std::filesystem::path folder_;
};

}  // namespace content_test
