#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DurableFile.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Steps {
    Steps() {
        previous = DurableFile::SetObserver([this](std::string_view step, const fs::path& p) {
            seen.push_back(std::string(step) + " " + p.string());
        });
    }
    ~Steps() { DurableFile::SetObserver(previous); }
    DurableFile::Observer previous;
    std::vector<std::string> seen;
};

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

class DurableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vc-durable-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(DurableFileTest, DataReachesTheDiskBeforeTheRenameAndTheFolderAfterIt) {
    Write(dir_ / "a.v.tmp", "new");
    Write(dir_ / "a.v", "old");
    Steps steps;
    EXPECT_FALSE(DurableFile::Replace(dir_ / "a.v.tmp", dir_ / "a.v"));
    EXPECT_EQ(steps.seen, (std::vector<std::string>{"sync " + (dir_ / "a.v.tmp").string(),
                                                    "rename " + (dir_ / "a.v").string(),
                                                    "sync folder " + dir_.string()}));
    EXPECT_EQ(Read(dir_ / "a.v"), "new");
    EXPECT_FALSE(fs::exists(dir_ / "a.v.tmp"));
}

TEST_F(DurableFileTest, ASourceThatCannotBeFlushedIsNotRenamed) {
    Write(dir_ / "a.v", "old");
    Steps steps;
    EXPECT_TRUE(DurableFile::Replace(dir_ / "missing.tmp", dir_ / "a.v"));
    EXPECT_EQ(steps.seen, (std::vector<std::string>{"sync " + (dir_ / "missing.tmp").string()}));
    EXPECT_EQ(Read(dir_ / "a.v"), "old");
    EXPECT_TRUE(DurableFile::SyncFolder(dir_ / "no-such-folder"));
    EXPECT_FALSE(DurableFile::SyncFolder(dir_));
}

}  // namespace
}  // namespace engine
