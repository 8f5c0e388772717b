/*
 * Checks the key-value settings store against real files, and the rules that turn names and
 * environment variables into folder paths. The settings tests work in a TempDir of their own and
 * often open a second Settings on the same file, so that the values read must have come from disk.
 * Path overrides and the default store are shared by the whole process, so the tests that change
 * them put them back at the end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The process id and a counter make the name, so test processes running side by side, or two
// folders in one process, do not collide. The constructor first clears whatever an earlier process
// with the same id left behind.
class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("vc-engine-test-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The error code overload reports failure without throwing; an exception leaving a
        // destructor would end the process.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    // The temporary stream is flushed and closed at the end of the statement, so the text can be
    // read back at once. An existing file is replaced.
    std::ofstream(p) << text;
}

TEST(SettingsTest, RoundTripKeepsKindsAndValues) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    {
        Settings s(file);
        s.SetInt("ToggleID", 1);
        s.SetInt("LastSelectedServerID", -1);
        s.SetFloat("BackgroundSounds", 0.25f);
        // 0.25 is exact in binary but 0.1 is not, so this value survives only if enough digits are
        // written.
        s.SetFloat("Odd", 0.1f);
        // Non-ASCII bytes, quotes and a newline must all come through the JSON text unchanged.
        s.SetString("AccountID", "h\xC3\xA9llo \"quoted\"\n");
        s.SetString("Empty", "");
        EXPECT_TRUE(s.Save());
    }
    Settings s(file);
    EXPECT_FALSE(s.loadFailed());
    EXPECT_EQ(s.GetInt("ToggleID"), 1);
    // The stored -1 must win over the fallback of 7; a negative value does not count as missing.
    EXPECT_EQ(s.GetInt("LastSelectedServerID", 7), -1);
    EXPECT_EQ(s.GetFloat("BackgroundSounds"), 0.25f);
    EXPECT_EQ(s.GetFloat("Odd"), 0.1f) << "floats survive the text round trip bit for bit";
    EXPECT_EQ(s.GetString("AccountID"), "h\xC3\xA9llo \"quoted\"\n");
    EXPECT_TRUE(s.HasKey("Empty"));
    EXPECT_EQ(s.KindOf("Odd"), Settings::Kind::Float);
}

TEST(SettingsTest, ReadsOfMissingOrOtherKindGiveFallbackWithoutWriting) {
    TempDir dir;
    Settings s(dir.path() / "settings.json");
    s.SetString("name", "x");
    EXPECT_EQ(s.GetInt("name", 5), 5);
    EXPECT_EQ(s.GetFloat("missing", 2.5f), 2.5f);
    // The read just above returned its fallback without storing it under the key.
    EXPECT_FALSE(s.HasKey("missing"));
    s.SetInt("name", 3);  // replaces the string
    EXPECT_EQ(s.GetString("name", "fallback"), "fallback");
    EXPECT_EQ(s.GetInt("name"), 3);
    s.DeleteKey("name");
    EXPECT_FALSE(s.HasKey("name"));
    s.SetInt("a", 1);
    s.DeleteAll();
    EXPECT_TRUE(s.Keys().empty());
}

TEST(SettingsTest, UnfinishedSaveLeavesPreviousFileInForce) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    {
        Settings s(file);
        s.SetInt("kept", 42);
        ASSERT_TRUE(s.Save());
    }
    // A crash between writing the temporary file and the rename.
    WriteFile(fs::path(file.string() + ".tmp"), "{\"int\":{\"kept\":");
    // The rename never happened, so the settings file is still whole. Opening the store ignores
    // the half-written temporary file and removes it.
    Settings s(file);
    EXPECT_FALSE(s.loadFailed());
    EXPECT_EQ(s.GetInt("kept"), 42);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    s.SetInt("kept", 43);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(Settings(file).GetInt("kept"), 43);
}

TEST(SettingsTest, CorruptFileIsReportedKeptAsideAndStoreStartsEmpty) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    const std::string garbage = "{ not json at all";
    WriteFile(file, garbage);
    ScopedLogCapture capture;
    // Unreadable text must not be lost: it is kept under another name, and the store opens empty
    // with loadFailed set.
    Settings s(file);
    EXPECT_TRUE(s.loadFailed());
    EXPECT_TRUE(s.Keys().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "unreadable"));
    EXPECT_EQ(ReadFile(file.string() + ".corrupt"), garbage);
    // A second corrupt file does not overwrite the first one kept aside.
    WriteFile(file, "[1,2");
    Settings again(file);
    EXPECT_EQ(ReadFile(file.string() + ".corrupt"), garbage);
    EXPECT_EQ(ReadFile(file.string() + ".corrupt-2"), "[1,2");
}

TEST(SettingsTest, WrongTypedEntriesAreSkippedNotFatal) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    // Each bad entry is dropped on its own: "bad" is text under int, "huge" is above the 32-bit
    // limit of 2147483647, and "s" is a number under string. The valid entries beside them still
    // load.
    WriteFile(file, R"({"int":{"good":3,"bad":"x","huge":99999999999},"float":{"f":1.5},"string":{"s":5}})");
    Settings s(file);
    EXPECT_FALSE(s.loadFailed());
    EXPECT_EQ(s.GetInt("good"), 3);
    EXPECT_FALSE(s.HasKey("bad"));
    EXPECT_FALSE(s.HasKey("huge"));
    EXPECT_FALSE(s.HasKey("s"));
    EXPECT_EQ(s.GetFloat("f"), 1.5f);
}

TEST(SettingsTest, DefaultStoreLivesInTheDataFolder) {
    TempDir dir;
    Paths::SetDataFolder(dir.path() / "data");
    // Drops any default store opened earlier, so the next Default() opens its file in the folder
    // just set.
    Settings::CloseDefault();
    Settings::Default().SetInt("x", 9);
    Settings::FlushDefault();
    EXPECT_TRUE(fs::exists(dir.path() / "data" / "settings.json"));
    // Closing forces the next Default() to read the file again, so the 9 comes from disk and not
    // from memory.
    Settings::CloseDefault();
    EXPECT_EQ(Settings::Default().GetInt("x"), 9);
    Settings::CloseDefault();
    Paths::ResetOverrides();
}

TEST(PathsTest, SafeJoinRefusesNamesThatLeaveTheFolder) {
    struct Case {
        const char* name;
        bool accepted;
    };
    // Dots are refused only when they are the whole name, so "a..b" and "..hidden" pass. Any slash
    // or backslash is refused, even a trailing one.
    const Case cases[] = {
        {"file.bin", true},        {"a..b", true},       {"..hidden", true}, {".config", true},
        {"name with space", true}, {"", false},          {".", false},       {"..", false},
        {"../etc/passwd", false},  {"a/b", false},       {"/abs", false},    {"dir\\file", false},
        {"..\\x", false},          {"trailing/", false},
    };
    const fs::path folder = "/data/root";
    for (const auto& c : cases) {
        auto joined = Paths::SafeJoin(folder, c.name);
        EXPECT_EQ(joined.has_value(), c.accepted) << '"' << c.name << '"';
        if (joined) {
            EXPECT_EQ(joined->parent_path(), folder);
        }
    }
    // The length of 3 keeps the zero byte inside the view. Passed as a C string, the name would
    // end at "a" and look valid.
    EXPECT_FALSE(Paths::SafeJoin(folder, std::string_view("a\0b", 3)));
}

TEST(PathsTest, SafeJoinRelativeChecksEverySegment) {
    const fs::path folder = "/data/root";
    EXPECT_EQ(Paths::SafeJoinRelative(folder, "bundles/abc.bin"), folder / "bundles" / "abc.bin");
    // Slashes are allowed here, but each piece between them must be a valid name: "a//b" and "a/"
    // contain an empty piece, and "a/./b" a lone dot.
    for (const char* bad : {"bundles/../../x", "/abs/x", "a//b", "a/", "", "a/./b"}) {
        EXPECT_FALSE(Paths::SafeJoinRelative(folder, bad)) << bad;
    }
}

TEST(PathsTest, FoldersFollowOverridesAndXdgAndAreCreated) {
    TempDir dir;
    Paths::ResetOverrides();
    const char* oldData = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may stop being valid once setenv changes the
    // variable.
    std::string saved = oldData ? oldData : "";
    setenv("XDG_DATA_HOME", (dir.path() / "xdg").c_str(), 1);
    EXPECT_EQ(Paths::DataFolder(), dir.path() / "xdg" / "vclient");
    EXPECT_EQ(Paths::LogFolder(), dir.path() / "xdg" / "vclient" / "logs");
    EXPECT_TRUE(fs::is_directory(dir.path() / "xdg" / "vclient" / "logs"));
    // The XDG rules call for absolute paths, so a relative value is ignored and the folder comes
    // from elsewhere.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_TRUE(Paths::DataFolder().is_absolute());
    Paths::SetDataFolder(dir.path() / "override");
    EXPECT_EQ(Paths::DataFolder(), dir.path() / "override");
    Paths::SetCacheFolder(dir.path() / "cache");
    EXPECT_EQ(Paths::CacheFolder(), dir.path() / "cache");
    EXPECT_TRUE(fs::is_directory(dir.path() / "cache"));
    Paths::ResetOverrides();
    // A variable that was unset has to be unset again; setting it to an empty string would not be
    // the same state.
    if (oldData) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(PathsTest, TemporaryFolderIsPrivate) {
    Paths::ResetOverrides();
    fs::path tmp = Paths::TempFolder();
    struct stat st {};
    // lstat does not follow a symbolic link, so a link in place of the folder would fail the
    // directory check.
    ASSERT_EQ(lstat(tmp.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, getuid());
    // The mask 077 picks the group and other permission bits: mode 0700 gives 0 and passes, while
    // 0755 gives 055 and fails.
    EXPECT_EQ(st.st_mode & 077, 0u);
}

}  // namespace
}  // namespace engine
