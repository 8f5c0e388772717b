#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "net/ini/CIni.h"

namespace fs = std::filesystem;
using vnet::CIni;

namespace {

class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vnet-ini-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = (dir_ / "server.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    void WriteFile(const std::string& text) {
        std::ofstream out(file_, std::ios::binary);
        out << text;
    }
    std::string ReadFile() const {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir_;
    std::string file_;
};

TEST_F(IniTest, MissingIntWritesDefaultAndRereadsIt) {
    CIni ini(file_);
    EXPECT_EQ(ini.GetInt("Server", "Port", 7), 7);
    EXPECT_EQ(ReadFile(), "[Server]\nPort=7\n");
    WriteFile("[Server]\nPort=8\n");
    EXPECT_EQ(ini.GetInt("Server", "Port", 7), 8);
}

TEST_F(IniTest, IntegerReadsOfStoredTexts) {
    struct Case {
        const char* stored;
        int32_t asInt;
        int64_t asLong;
    };
    const Case cases[] = {
        {"abc", -1, -1},
        {"12", 12, 12},
        {"-3", -3, -3},
        {"+4", 4, 4},
        {"  15  ", 15, 15},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", -1, 2147483648LL},
        {"9223372036854775807", -1, INT64_MAX},
        {"1.5", -1, -1},
        {"", -1, -1},
        {"0x10", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string text = std::string("[S]\nK=") + c.stored + "\n";
        WriteFile(text);
        CIni ini(file_);
        EXPECT_EQ(ini.GetInt("S", "K", 99), c.asInt);
        EXPECT_EQ(ini.GetLong("S", "K", 99), c.asLong);
        EXPECT_EQ(ReadFile(), text) << "a present key is never rewritten";
    }
}

TEST_F(IniTest, BoolReadsAboveZeroAsTrue) {
    struct Case {
        const char* stored;
        bool expected;
    };
    const Case cases[] = {{"0", false}, {"-3", false}, {"2", true}, {"1", true}, {"yes", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteFile(std::string("[S]\nB=") + c.stored + "\n");
        EXPECT_EQ(CIni(file_).GetBool("S", "B", true), c.expected);
    }
}

TEST_F(IniTest, MissingBoolWritesOneOrZero) {
    CIni ini(file_);
    EXPECT_TRUE(ini.GetBool("S", "On", true));
    EXPECT_FALSE(ini.GetBool("S", "Off", false));
    EXPECT_EQ(ReadFile(), "[S]\nOn=1\nOff=0\n");
}

TEST_F(IniTest, LongTextIsCutToTheReadBuffer) {
    const std::string longText(400, 'x');
    WriteFile("[S]\nT=" + longText + "\n");
    EXPECT_EQ(CIni(file_).GetString("S", "T", "d"), std::string(CIni::kReadBufferSize - 1, 'x'));
}

TEST_F(IniTest, StringReadsAndDefaults) {
    WriteFile("; comment\n[Db]\nHost = \"db.local\"  \nName=game\n\n[Other]\nHost=x\n");
    CIni ini(file_);
    EXPECT_EQ(ini.GetString("db", "host", "d"), "db.local") << "sections and keys ignore case";
    EXPECT_EQ(ini.GetString("Other", "Host", "d"), "x");
    EXPECT_EQ(ini.GetString("Db", "User", "sa"), "sa");
    EXPECT_EQ(ReadFile(), "; comment\n[Db]\nHost = \"db.local\"  \nName=game\nUser=sa\n\n[Other]\nHost=x\n")
        << "the default joins its section after the last entry, comments kept";
}

TEST_F(IniTest, SentinelValueCountsAsMissing) {
    WriteFile(std::string("[S]\nN=") + CIni::kNumberSentinel + "\n");
    EXPECT_EQ(CIni(file_).GetInt("S", "N", 3), 3);
    EXPECT_EQ(ReadFile(), "[S]\nN=3\n");
}

TEST_F(IniTest, SettersWriteDecimalTextAndReplaceInPlace) {
    CIni ini(file_);
    EXPECT_TRUE(ini.SetInt("A", "i", -5));
    EXPECT_TRUE(ini.SetLong("A", "l", 1234567890123LL));
    EXPECT_TRUE(ini.SetULong("A", "u", UINT64_MAX));
    EXPECT_TRUE(ini.SetString("B", "s", "hello world"));
    EXPECT_TRUE(ini.SetBool("B", "b", true));
    EXPECT_TRUE(ini.SetInt("A", "i", 6));
    EXPECT_EQ(ReadFile(), "[A]\ni=6\nl=1234567890123\nu=18446744073709551615\n[B]\ns=hello world\nb=1\n");
}

TEST_F(IniTest, KeepsWindowsLineEndings) {
    WriteFile("[S]\r\nA=1\r\n");
    CIni ini(file_);
    EXPECT_EQ(ini.GetInt("S", "A", 0), 1);
    EXPECT_TRUE(ini.SetInt("S", "B", 2));
    EXPECT_EQ(ReadFile(), "[S]\r\nA=1\r\nB=2\r\n");
}

TEST_F(IniTest, FloatsUseTheCLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // A comma-decimal locale, when the machine has one, must not change the file.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    CIni ini(file_);
    EXPECT_FLOAT_EQ(ini.GetFloat("F", "Rate", 1.5f), 1.5f);
    EXPECT_EQ(ReadFile(), "[F]\nRate=1.5\n");
    WriteFile("[F]\nRate=0.25\nBad=1,5\n");
    EXPECT_FLOAT_EQ(ini.GetFloat("F", "Rate", 9.f), 0.25f);
    EXPECT_THROW(ini.GetFloat("F", "Bad", 9.f), vnet::IniFormatError);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(IniTest, WriteFailuresAreReported) {
    CIni unwritable((dir_ / "missing-dir" / "x.ini").string());
    EXPECT_FALSE(unwritable.SetInt("S", "K", 1));
    EXPECT_EQ(unwritable.GetInt("S", "K", 4), 4) << "the default is still returned";

    CIni ini(file_);
    EXPECT_FALSE(ini.SetString("S", "K", "a\nB=2")) << "a line break would add an entry";
    EXPECT_FALSE(ini.SetString("S", "K=1", "v"));
    EXPECT_FALSE(fs::exists(file_));
}

}  // namespace
