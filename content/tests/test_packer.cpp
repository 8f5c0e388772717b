// The packer on small source folders of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "boot/content/BundleName.h"
#include "boot/content/ContentCipher.h"
#include "boot/content/VersionManifest.h"
#include "content/packer/Packer.h"
#include "engine/assets/AssetBundle.h"

namespace {

namespace fs = std::filesystem;

// gtest builds a fresh fixture for each test, so src and out are set at construction, before SetUp
// fills in root. The process id in the folder name keeps two test processes running at once apart.
class PackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("vc_packer_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(src / "tables");
        fs::copy_file(fs::path(VC_SOURCE_DIR) / "content" / "cipher_pairs.txt", src / "cipher_pairs.txt");
        // Four rows with one repeated icon and one named 0, so an icons bundle over IconID is
        // expected to hold two assets, icon_a and icon_b.
        Write(src / "tables" / "items.json",
              R"([{"IconID":"icon_a"},{"IconID":"icon_b"},{"IconID":"icon_a"},{"IconID":"0"}])");
    }
    void TearDown() override {
        fs::remove_all(root);
        // The cipher's state belongs to the class, not to an object here, so it would otherwise
        // carry over into the next test of the process.
        game::ContentCipher::Reset();
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // later Pack reads it. An existing file is replaced, but the parent folder has to exist.
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    void WriteBundles(const std::string& bundles) { Write(src / "bundles.json", bundles); }

    fs::path root;
    // src and out repeat the path that SetUp gives root; all three must change together, or
    // TearDown would no longer remove what the tests wrote.
    fs::path src = fs::temp_directory_path() / ("vc_packer_" + std::to_string(::getpid())) / "src";
    fs::path out = fs::temp_directory_path() / ("vc_packer_" + std::to_string(::getpid())) / "out";
};

constexpr const char* kTwoBundles = R"({"CurrentVersion": 4, "bundles": [
  {"key": "Zone_21", "assets": [{"name": "Assets/Scenes/Zone_21.scene", "kind": "scene", "json": {"ZoneID": 21}}]},
  {"key": "itemicons", "assets": [{"kind": "icons", "table": "tables/items.json", "field": "IconID"}]}
]})";

TEST_F(PackerTest, WritesScrambledBundlesAndTheirManifest) {
    WriteBundles(kTwoBundles);
    auto result = packer::Pack(src, out);
    ASSERT_EQ(result.bundles.size(), 2u);
    // A literal name, because the other checks call BundleFileName and would follow along if the
    // mapping from key to file name changed.
    EXPECT_EQ(result.bundles[0].fileName, "CC8C13A033030595BEC98CD2D9A3AAAD.v");
    // Icons: one per distinct name; one-character names mean "the base item's icon".
    EXPECT_EQ(result.bundles[1].assets, (std::vector<std::string>{"icon_a", "icon_b"}));

    auto manifest = game::ReadManifestFile(out / "version.json");
    EXPECT_EQ(manifest.CurrentVersion, 4);
    ASSERT_EQ(manifest.VersionDatas.size(), 2u);
    for (const auto& e : manifest.VersionDatas) {
        EXPECT_EQ(static_cast<std::uintmax_t>(e.FileSize), fs::file_size(out / "packed" / e.FileName));
        EXPECT_EQ(e.Hash.size(), 32u);
    }
    EXPECT_EQ(fs::file_size(out / "cipher_pairs.bin"), 512u);

    // Readable back through the cipher's stream, icons as real PNG sprites.
    game::ContentCipher::Reset();
    std::ifstream pairsFile(out / "cipher_pairs.bin", std::ios::binary);
    std::vector<std::uint8_t> pairs((std::istreambuf_iterator<char>(pairsFile)),
                                    std::istreambuf_iterator<char>());
    // The tables come from the packed cipher_pairs.bin rather than the source text, and must be
    // built before Decode, which changes stored in place.
    game::ContentCipher::BuildTables(pairs);
    std::ifstream packedFile(out / "packed" / game::BundleFileName("itemicons"), std::ios::binary);
    std::vector<std::uint8_t> stored((std::istreambuf_iterator<char>(packedFile)),
                                     std::istreambuf_iterator<char>());
    game::ContentCipher::Decode(stored);
    auto bundle = engine::AssetBundle::LoadFromStream(std::make_unique<engine::MemoryStream>(stored));
    auto icon = bundle->LoadAsset<engine::SpriteAsset>("icon_b");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width(), 16);
}

TEST_F(PackerTest, PackingTwiceGivesTheSameFilesSoPatchesStaySmall) {
    WriteBundles(kTwoBundles);
    auto first = packer::Pack(src, out);
    // Runs over the first run's output; both read the same list, so the hashes can be compared by
    // position.
    auto second = packer::Pack(src, out);
    for (std::size_t i = 0; i < first.bundles.size(); ++i) {
        EXPECT_EQ(first.bundles[i].hash, second.bundles[i].hash) << first.bundles[i].key;
    }
}

TEST_F(PackerTest, BundlesDroppedFromTheListLeaveTheServedFolder) {
    WriteBundles(kTwoBundles);
    packer::Pack(src, out);
    // Written after the first Pack because that run creates the packed folder. It is no bundle, so
    // the second run must leave it alone.
    Write(out / "packed" / "notes.txt", "kept");
    WriteBundles(R"({"bundles": [{"key": "itemicons", "assets": []}]})");
    packer::Pack(src, out);
    EXPECT_FALSE(fs::exists(out / "packed" / game::BundleFileName("Zone_21")));
    EXPECT_TRUE(fs::exists(out / "packed" / game::BundleFileName("itemicons")));
    EXPECT_TRUE(fs::exists(out / "packed" / "notes.txt"));
}

TEST_F(PackerTest, RefusesBrokenSources) {
    // Each entry breaks one thing while the pairs file and items.json stay valid, so the list
    // alone causes the refusal. In the row name case, for instance, the rows hold IconID but no
    // Id.
    struct {
        const char* what;
        std::string bundles;
    } cases[] = {
        {"keys equal but for case",
         R"({"bundles": [{"key": "npcbase", "assets": []}, {"key": "NpcBase", "assets": []}]})"},
        {"table that is not JSON",
         R"({"bundles": [{"key": "t", "assets": [{"name": "x", "kind": "table", "hex": "7B 7B"}]}]})"},
        {"unknown kind",
         R"({"bundles": [{"key": "t", "assets": [{"name": "x", "kind": "movie", "json": 1}]}]})"},
        {"asset without content",
         R"({"bundles": [{"key": "t", "assets": [{"name": "x", "kind": "text"}]}]})"},
        {"missing file",
         R"({"bundles": [{"key": "t", "assets": [{"name": "x", "kind": "text", "file": "nope.txt"}]}]})"},
        {"row name field missing",
         R"({"bundles": [{"key": "t", "assets": [{"kind": "rows", "table": "tables/items.json", "name": "r_{Id}"}]}]})"},
        {"repeated asset name",
         R"({"bundles": [{"key": "t", "assets": [{"name": "x", "kind": "text", "hex": "01"},
                                                 {"name": "x", "kind": "text", "hex": "02"}]}]})"},
        {"bundles.json not JSON", "{"},
    };
    for (const auto& c : cases) {
        WriteBundles(c.bundles);
        EXPECT_ANY_THROW(packer::Pack(src, out)) << c.what;
    }
}

TEST_F(PackerTest, RefusesPairsThatAreNotAPermutation) {
    WriteBundles(kTwoBundles);
    Write(src / "cipher_pairs.txt", "01 C8 02 C9\n");
    EXPECT_THROW(packer::Pack(src, out), game::CipherError);
    // The refusal has to come before the manifest is written, so that a failed first run leaves no
    // version.json behind.
    EXPECT_FALSE(fs::exists(out / "version.json"));
}

}  // namespace
