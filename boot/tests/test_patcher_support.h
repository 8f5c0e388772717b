#pragma once
// Shared set-up of the patcher and content-pack tests: an empty private data
// folder, a fresh engine, the local HTTP server serving the build's packed
// content under "StandaloneWindows/", and helpers to find and press the
// message boxes the controllers open.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "boot/content/ContentCipher.h"
#include "boot/content/ContentFolder.h"
#include "boot/content/VersionManifest.h"
#include "boot/patcher/VPatcherController.h"
#include "boot/web/WebSettings.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/StaticResets.h"
#include "engine/ui/Text.h"
#include "testserver/http/HttpServer.h"

namespace patcher_test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The build's packed content (the packer's output folder): $VC_CONTENT_DIR,
// else "content" beside this test program's folder.
inline fs::path PackedContentDir() {
    if (const char* env = std::getenv("VC_CONTENT_DIR"); env && *env)
        return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return exe.parent_path().parent_path() / "content";
}

// The packed content, loaded once: the served manifest and the cipher pairs.
struct PackedContent {
    fs::path dir;
    std::string manifestText;
    game::VersionControlData manifest;
    Bytes cipherPairs;

    static const PackedContent& Get() {
        static const PackedContent content = [] {
            PackedContent c;
            c.dir = PackedContentDir();
            c.manifestText = ReadText(c.dir / "version.json");
            if (!c.manifestText.empty())
                c.manifest = game::ParseManifest(c.manifestText);
            c.cipherPairs = ReadBytes(c.dir / "cipher_pairs.bin");
            return c;
        }();
        return content;
    }
};

// One server for the whole test program, serving the packed files.
inline testserver::HttpServer& ContentServer() {
    static std::unique_ptr<testserver::HttpServer> server = [] {
        testserver::HttpServerOptions options;
        options.contentDir = PackedContent::Get().dir / "packed";
        auto s = std::make_unique<testserver::HttpServer>(options);
        s->Start();
        return s;
    }();
    return *server;
}

class PatcherFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(PackedContent::Get().manifest.VersionDatas.empty())
            << "no packed content at " << PackedContent::Get().dir << " (build the vc_content target)";
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("vc-patcher-" + std::to_string(rd()) + std::to_string(rd()));
        data_ = root_ / "data";
        content_ = data_ / "content";
        fs::create_directories(content_);
        engine::Paths::SetDataFolder(data_);
        engine::Settings::CloseDefault();
        engine::StaticResets::ResetAll();
        saved_ = game::WebSettings::Current();
        game::WebSettings settings = saved_;
        settings.connectTimeoutMs = 5000;
        settings.requestTimeoutMs = 20000;
        settings.downloadTimeoutMs = 20000;
        game::WebSettings::SetCurrent(settings);
        engine::MainThread::Clear();
        engine_ = std::make_unique<engine::Engine>();
        log_ = std::make_unique<engine::ScopedLogCapture>();
        engine::Application::Reset();
        game::VPatcherController::DownloadBaseURL = ContentServer().BaseUrl() + "/";
    }

    void TearDown() override {
        log_.reset();
        engine_.reset();
        engine::MainThread::Clear();
        engine::Settings::CloseDefault();
        engine::Paths::SetDataFolder({});
        game::WebSettings::SetCurrent(saved_);
        engine::StaticResets::ResetAll();
        engine::Application::Reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Steps frames until `done` holds; false when it never does.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine_->Step(0.016f);
        }
        return true;
    }

    void PumpFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine_->Step(0.016f);
        }
    }

    // The open (not closing) message box with this title, or null.
    game::UIMessageBox* FindBox(const std::string& title) const {
        for (game::UIMessageBox* box : engine_->FindObjectsOfType<game::UIMessageBox>(false)) {
            if (!box->isClosing() && box->_txtTittle && box->_txtTittle->text() == title)
                return box;
        }
        return nullptr;
    }

    std::string MessageOf(game::UIMessageBox* box) const {
        return box && box->_txtMessage ? box->_txtMessage->text() : std::string();
    }

    static std::string ServedBytes(const std::string& fileName) {
        return ReadText(PackedContent::Get().dir / "packed" / fileName);
    }

    fs::path root_;
    fs::path data_;     // the engine's data folder: settings and the credential store
    fs::path content_;  // the content folder inside it
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ScopedLogCapture> log_;
    game::WebSettings saved_;
};

}  // namespace patcher_test
