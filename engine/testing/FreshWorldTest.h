// The start of a test that runs screens and controllers: a fresh engine (its registries empty), a
// folder of the test's own with the data folder inside it, the statics that outlive a run put
// back (StaticResets), the application state reset and quit requests counted rather than obeyed.
// TearDown puts the statics back again, closes the stored settings and removes the folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/StaticResets.h"

namespace engine::testing {

class FreshWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("vc-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
        std::filesystem::create_directories(dataFolder());
        Paths::SetDataFolder(dataFolder());
        Settings::CloseDefault();
        StaticResets::ResetAll();
        Application::Reset();
        Application::SetQuitHook([this](int) { ++quits; });
    }

    void TearDown() override {
        Application::SetQuitHook({});
        Application::Reset();
        StaticResets::ResetAll();
        Settings::CloseDefault();
        Paths::ResetOverrides();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // The test's own folder, and the data folder inside it.
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path dataFolder() const { return folder_ / "data"; }

    Engine engine;
    std::atomic<int> quits{0};

private:
    std::filesystem::path folder_;
    static inline int counter_ = 0;
};

}  // namespace engine::testing
