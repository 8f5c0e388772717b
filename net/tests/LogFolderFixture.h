// Points the library's log folder at a fresh temporary folder per test and
// closes every log writer afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/log/LOGWriter.h"
#include "net/log/VLogger.h"

namespace vnet::testing {

// Base for tests that write real log files. SetUp remembers the folder in use before switching,
// and TearDown puts it back, because the folder setting is shared by the whole process.
class LogFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id separates test runs going on side by side, the counter separates tests
        // within one run: process 4321 gets vnet-logs-4321-0, then vnet-logs-4321-1.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vnet-logs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can come round again, so leftovers of an earlier run are removed.
        std::filesystem::remove_all(folder_);
        previous_ = VLogger::LogFolder();
        VLogger::SetLogFolder(folder_);
    }

    void TearDown() override {
        // Writers are closed before their files are deleted.
        LOGWriter::CloseAll();
        VLogger::SetLogFolder(previous_);
        std::error_code ec;
        // With the error code, a failed cleanup does not throw.
        std::filesystem::remove_all(folder_, ec);
    }

    // A file that cannot be opened gives an empty list.
    std::vector<std::string> Lines(const std::string& name) const {
        std::ifstream in(folder_ / name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // Waits for a condition with a generous deadline; false when it never held.
    static bool Eventually(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::filesystem::path folder_;

private:
    std::filesystem::path previous_;
};

}  // namespace vnet::testing
