// Checks the content the build packed for the local servers.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "boot/content/BundleName.h"
#include "boot/content/ContentCipher.h"
#include "boot/content/ContentFolder.h"
#include "boot/content/NewBundleLoader.h"
#include "boot/content/ThemeContent.h"
#include "boot/content/VSceneManagement.h"
#include "boot/content/VersionManifest.h"
#include "core/ui/theme/ThemeArt.h"
#include "core/ui/theme/UITheme.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/PacketReader.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The packer's output folder, its path set by the build. Tests that change files work on a copy,
// so this folder stays as it was packed.
const fs::path kContent = VC_CONTENT_DIR;

// A missing file gives empty bytes and no error, so callers that care must check for emptiness
// themselves.
Bytes ReadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Empty input is not valid JSON, so a missing file shows up as a parse exception that fails the
// test.
nlohmann::json ReadJson(const fs::path& path) {
    Bytes b = ReadRaw(path);
    return nlohmann::json::parse(b.begin(), b.end());
}

// Computed here on its own, not through the packer, so the manifest's hashes are checked against a
// second calculation.
std::string Md5Hex(const Bytes& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_md5(), nullptr);
    std::string out;
    // Room for two digits and the terminating zero.
    char hex[3];
    for (unsigned int i = 0; i < n; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        out += hex;
    }
    return out;
}

// Runs against the packed folder itself, or against a private copy for tests that damage files.
class PackedContentTest : public ::testing::Test {
protected:
    // Cipher tables and content folder are set before the loader exists, so its first lookup
    // already finds both. The pairs come from the packed cipher_pairs.bin, which tests that file
    // as well.
    void SetUp() override {
        game::ContentCipher::Reset();
        game::ContentCipher::BuildTables(ReadRaw(kContent / "cipher_pairs.bin"));
        UseFolder(kContent / "packed");
        engine = std::make_unique<engine::Engine>();
        loader = engine::GameObject::Create("loader")->AddComponent<game::NewBundleLoader>();
    }
    // The engine goes first, while folder and cipher are still set. Both are then cleared because
    // they outlive the fixture and would otherwise leak into the next test.
    void TearDown() override {
        engine.reset();
        game::ContentFolder::Set({});
        game::ContentCipher::Reset();
        // Empty unless the test called MakeCopy, so tests on the shared folder delete nothing.
        if (!copy.empty()) {
            fs::remove_all(copy);
        }
    }

    void UseFolder(const fs::path& folder) { game::ContentFolder::Set(folder); }

    // A writable copy of the packed files with the manifest beside them, as the patcher leaves them.
    fs::path MakeCopy() {
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the name, hence the removal of any leftover before copying.
        copy = fs::temp_directory_path() / ("vc_packed_" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::create_directories(copy);
        for (const auto& f : fs::directory_iterator(kContent / "packed")) {
            fs::copy_file(f.path(), copy / f.path().filename());
        }
        // With the manifest in the copy, marks made by the loader land there and not in the
        // build's output.
        fs::copy_file(kContent / "version.json", copy / "version.json");
        UseFolder(copy);
        return copy;
    }

    // Reads the manifest from disk on each call, so it sees what the loader has just written. It
    // looks in the copy, so MakeCopy must have run first.
    std::string HashOf(const std::string& key) const {
        auto manifest = game::ReadManifestFile(copy / "version.json");
        for (const auto& e : manifest.VersionDatas) {
            if (e.FileName == game::BundleFileName(key)) {
                return e.Hash;
            }
        }
        return "(no entry)";
    }

    // Uses EXPECT because an ASSERT cannot return from a function with a value. After a failure
    // the caller gets a null JSON value and carries on.
    nlohmann::json Table(const std::string& key, const std::string& asset) {
        auto text = loader->GetIn<engine::TextAsset>(key, asset);
        EXPECT_TRUE(text) << key << "/" << asset;
        return text ? text->Json() : nlohmann::json();
    }

    std::unique_ptr<engine::Engine> engine;
    // Belongs to its game object; it must not be used once the engine has been reset.
    game::NewBundleLoader* loader = nullptr;
    fs::path copy;
};

TEST_F(PackedContentTest, EveryBundleLoadsByItsKeyWithEveryAsset) {
    auto index = ReadJson(kContent / "content_index.json");
    // Without a lower limit, an empty index would let the loop below pass without checking
    // anything.
    ASSERT_GE(index.size(), 10u);
    for (const auto& b : index) {
        const std::string key = b["key"];
        EXPECT_EQ(b["file"], game::BundleFileName(key));
        auto assets = loader->GetDatas<engine::Asset>(key);
        ASSERT_TRUE(assets.has_value()) << key;
        std::vector<std::string> names;
        for (const auto& a : *assets) {
            names.push_back(a->Name());
        }
        // Compares whole lists, so a missing, extra or reordered asset fails as well as a renamed
        // one.
        EXPECT_EQ(names, b["assets"].get<std::vector<std::string>>()) << key;
    }
}

TEST_F(PackedContentTest, ManifestListsEveryFileWithItsRealSizeAndHash) {
    auto manifest = game::ReadManifestFile(kContent / "version.json");
    EXPECT_EQ(manifest.CurrentVersion, 1);
    std::set<std::string> listed;
    for (const auto& e : manifest.VersionDatas) {
        // Insertion fails for a name already in the set, which catches a file listed twice.
        EXPECT_TRUE(listed.insert(e.FileName).second) << e.FileName;
        Bytes stored = ReadRaw(kContent / "packed" / e.FileName);
        ASSERT_FALSE(stored.empty()) << e.FileName;
        EXPECT_EQ(e.FileSize, static_cast<std::int32_t>(stored.size())) << e.FileName;
        EXPECT_EQ(e.Hash, Md5Hex(stored)) << e.FileName;
        EXPECT_FALSE(e.IsChunked);
    }
    std::set<std::string> present;
    for (const auto& f : fs::directory_iterator(kContent / "packed")) {
        present.insert(f.path().filename().string());
    }
    // Equality works both ways: no stored file is missing from the manifest, and no listed file is
    // missing from the folder.
    EXPECT_EQ(listed, present);
    // A fixed name pins the hashing itself. The other checks call BundleFileName on both sides and
    // would not notice if its result changed.
    EXPECT_TRUE(listed.count("CC8C13A033030595BEC98CD2D9A3AAAD.v"));  // Zone_21
}

TEST_F(PackedContentTest, StoredFilesAreScrambled) {
    Bytes stored = ReadRaw(kContent / "packed" / game::BundleFileName("default_minidata"));
    ASSERT_GE(stored.size(), 4u);
    // Shows that the stored bytes do not begin with the bundle's readable marker; decoding the
    // same buffer in place must bring it back.
    EXPECT_NE(std::string(stored.begin(), stored.begin() + 4), "VCBN");
    game::ContentCipher::Decode(stored);
    EXPECT_EQ(std::string(stored.begin(), stored.begin() + 4), "VCBN");
}

TEST_F(PackedContentTest, FlippedIndexByteIsRefusedAndMarked) {
    MakeCopy();
    auto path = copy / game::BundleFileName("npcbase");
    Bytes stored = ReadRaw(path);
    // Flips a single bit, leaving the file's length unchanged, so the damage can only be noticed
    // from the content.
    stored[36] ^= 0x01;  // the first index entry
    // The stream is a temporary that dies at the end of this statement, so the damaged bytes are
    // flushed and closed before the loader opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));

    // Must exist before the load, or the error line would be missed.
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(loader->GetIn<engine::TemplateAsset>("npcbase", "npc_guard.prefab"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "index"));
    // The loader overwrites the entry's hash with dashes, which no MD5 text can equal. The check
    // on "skills" shows that undamaged bundles keep theirs.
    EXPECT_EQ(HashOf("npcbase"), "---------");
    EXPECT_NE(HashOf("skills"), "---------");
}

TEST_F(PackedContentTest, DeletedZoneFileIsMarkedForFetchingAgain) {
    MakeCopy();
    fs::remove(copy / "CC8C13A033030595BEC98CD2D9A3AAAD.v");
    auto* object = engine::GameObject::Create("scene management");
    auto* scenes = object->AddComponent<game::VSceneManagement>();
    bool loaded = false;
    scenes->StartCoroutine(game::VSceneManagement::LoadSceneAsync("Zone_21", [&] { loaded = true; }));
    // The coroutine advances with the engine's steps. Three of them let the load run and fail; the
    // callback must still not have been called.
    for (int i = 0; i < 3; ++i) {
        engine->Step(0.1f);
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(HashOf("Zone_21"), "---------");
    EXPECT_NE(HashOf("Zone_1"), "---------");
}

TEST_F(PackedContentTest, ItemTablesHangTogether) {
    auto bases = Table("gameminidata", "item_org_us.tbl");
    auto exts = Table("gameminidata", "item_org_ext.tbl");
    auto sets = Table("gameminidata", "setitemDatas");
    // Stops here if a table is missing, since the loops below read fields from each row.
    ASSERT_TRUE(bases.is_array() && exts.is_array() && sets.is_array());
    std::set<int> groups;
    std::set<std::pair<int, int>> extIds;
    for (const auto& e : exts) {
        groups.insert(e["ExtGroupID"].get<int>());
        // Group and number together identify an extension, so the same number may appear in
        // different groups but not twice in one.
        EXPECT_TRUE(extIds.emplace(e["ExtGroupID"].get<int>(), e["ExtID"].get<int>()).second);
    }
    auto icons = loader->GetDatas<engine::SpriteAsset>("itemicons");
    ASSERT_TRUE(icons.has_value());
    std::set<std::string> iconNames;
    // The packer's fallback picture is 16 pixels wide, so a width of 48 proves that the icon's
    // name was recognised as a family.
    for (const auto& s : *icons) {
        // Every item icon is drawn in the shape of its family.
        EXPECT_EQ(s->Width(), 48) << s->Name();
        iconNames.insert(s->Name());
    }
    std::set<int> kinds;
    std::set<int> ids;
    for (const auto& b : bases) {
        int id = b["ItemID"];
        // Base items sit on multiples of 1000, leaving the last three digits free for variants;
        // the set check below relies on this.
        EXPECT_EQ(id % 1000, 0) << id;
        EXPECT_TRUE(ids.insert(id).second) << id;
        // Each base must point to an extension group that has at least one row, and below to an
        // icon that was really packed.
        EXPECT_TRUE(groups.count(b["ExtID"].get<int>())) << id;
        EXPECT_TRUE(iconNames.count(b["IconID"].get<std::string>())) << id;
        kinds.insert(b["Kind"].get<int>());
    }
    // A few of each kind: weapons, shield, armour, accessories, scrolls, costume, potions.
    for (int kind : {11, 21, 22, 60, 70, 110, 210, 220, 91, 92, 93, 94, 98, 252, 0}) {
        EXPECT_TRUE(kinds.count(kind)) << kind;
    }
    for (const auto& s : sets) {
        int setIndex = s["SetIndex"];
        // Splits the index into base and variant: 5002 gives e = 2 and base 5000, and that base
        // must be a known ItemID.
        int e = setIndex % 1000;
        EXPECT_TRUE(ids.count(setIndex - e)) << setIndex;
    }
}

TEST_F(PackedContentTest, TipsSkillsNpcsAndZonesAreComplete) {
    auto tips = loader->GetIn<engine::TextAsset>("gameminidata", "Tips");
    ASSERT_TRUE(tips);
    // Searching backwards from position 0 can only match at the start, so this is a "starts with"
    // test.
    EXPECT_EQ(tips->Text().rfind("Velka Online World!", 0), 0u);
    // Tips are separated by line breaks, so two in a row would leave an empty tip between them.
    EXPECT_EQ(tips->Text().find("\n\n"), std::string::npos);
    EXPECT_NE(tips->Text().back(), '\n');  // no empty tip

    auto skills = loader->GetDatas<engine::TextAsset>("skills");
    ASSERT_TRUE(skills.has_value());
    auto skillIcons = loader->GetDatas<engine::SpriteAsset>("skills");
    std::set<std::string> iconNames;
    for (const auto& s : *skillIcons) {
        iconNames.insert(s->Name());
    }
    std::set<int> classes;
    for (const auto& s : *skills) {
        auto row = s->Json();
        EXPECT_TRUE(iconNames.count(row["Icon"].get<std::string>())) << s->Name();
        classes.insert(row["ClassID"].get<int>());
    }
    // An exact match: each of the five classes has at least one skill, and no skill names another
    // class.
    EXPECT_EQ(classes, (std::set<int>{0, 1, 2, 3, 4}));

    auto npcs = Table("gameminidata", "npcDatas");
    std::set<int> npcIds;
    for (const auto& n : npcs) {
        npcIds.insert(n["NpcID"].get<int>());
        // The NPC's Model doubles as the template's asset name, so a new model in the table needs
        // a template in "npcbase".
        EXPECT_TRUE(loader->GetIn<engine::TemplateAsset>("npcbase", n["Model"])) << n["Model"];
    }
    for (const char* zone : {"Zone_21", "Zone_1"}) {
        auto scene = loader->GetData<engine::SceneAsset>(zone);
        ASSERT_TRUE(scene) << zone;
        EXPECT_EQ(scene->SceneName(), zone);
        // A zone lists its NPCs by number; each number must have a row in npcDatas.
        for (const auto& id : scene->Description()["Npcs"]) {
            EXPECT_TRUE(npcIds.count(id.get<int>())) << zone << " npc " << id;
        }
    }
}

TEST_F(PackedContentTest, TemplatesTheScreensAskForArePresent) {
    for (const char* key : {"unitcontroller", "animatedloaderbg", "loginsceneogre"}) {
        EXPECT_TRUE(loader->GetPrefab(key)) << key;
    }
    for (const char* name : {"CharacterSelectSceneHuman.prefab", "CharacterSelectSceneTolvek.prefab"}) {
        EXPECT_TRUE(loader->GetIn<engine::TemplateAsset>("characterselectscene", name)) << name;
    }
    for (const char* name : {"CharacterCreateScene_Human.prefab", "CharacterCreateScene_Tolvek.prefab"}) {
        EXPECT_TRUE(loader->GetIn<engine::TemplateAsset>("charactercreatescene", name)) << name;
    }
    auto races = Table("gameminidata", "raceDatas");
    EXPECT_EQ(races.size(), 7u);
}

// The drop tables are packed in the list encoding from their sources, row for row, and every item a
// monster drops is an item of the table.
TEST_F(PackedContentTest, DropTablesArePackedRowForRowFromTheirSources) {
    // Gathered first, because both drop tables refer to these ids.
    std::set<int> itemIds;
    for (const auto& row : Table("gameminidata", "item_org_us.tbl")) {
        itemIds.insert(row["ItemID"].get<int>());
    }
    // The encoded list holds no column names or types, so the order and kinds given here must
    // agree with the packer's column lists.
    struct Column {
        const char* name;
        char kind;  // 'i' int32, 's' int16, 't' text
    };
    const std::pair<const char*, std::vector<Column>> tables[] = {
        {"dropList",
         {{"NpcID", 'i'}, {"NpcName", 't'}, {"ZoneName", 't'}, {"DropID", 'i'}, {"DropRate", 's'}}},
        {"dropGroupList", {{"GroupID", 'i'}, {"ItemID", 'i'}}},
    };
    for (const auto& [name, columns] : tables) {
        auto asset = loader->GetIn<engine::TextAsset>("gameminidata", name);
        ASSERT_TRUE(asset) << name;
        const std::string& text = asset->Text();
        // The text asset carries raw binary data, possibly with zero bytes, so it is copied by its
        // full length and not as a C string.
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        std::ifstream in(fs::path(VC_SOURCE_DIR) / "content" / "tables" / (std::string(name) + ".json"));
        const nlohmann::json rows = nlohmann::json::parse(in);
        vnet::PacketReader reader(bytes, false);
        // The list's marker byte is 1, which reads as true; the four-byte row count follows.
        ASSERT_TRUE(reader.ReadBool()) << name;
        ASSERT_EQ(reader.ReadInt(), static_cast<int32_t>(rows.size())) << name;
        for (const auto& row : rows) {
            for (const Column& c : columns) {
                if (c.kind == 't') {
                    EXPECT_EQ(reader.ReadString(), row[c.name].get<std::string>()) << name;
                } else {
                    // Each read moves the reader forward, so one wrong width would shift all the
                    // values after it. A short is widened with its sign kept.
                    const int32_t v = c.kind == 'i' ? reader.ReadInt() : reader.ReadShort();
                    EXPECT_EQ(v, row[c.name].get<int32_t>()) << name << " " << c.name;
                }
            }
            // The group table names its item in ItemID, the monster table in DropID.
            const int32_t item =
                row.contains("ItemID") ? row["ItemID"].get<int32_t>() : row["DropID"].get<int32_t>();
            // Only ids above 1000000 are looked up in the item table; smaller values are compared
            // with their source but not resolved here.
            if (item > 1000000) {
                EXPECT_TRUE(itemIds.count(item)) << name << " names item " << item << " the table lacks";
            }
        }
        // Leftover bytes would mean that the packer wrote more than the source rows account for.
        EXPECT_EQ(reader.Remaining(), 0u) << name;
    }
}

// The theme's pictures travel whole: every one the client draws is in the content with the same
// size and slices, and taking them in restyles the theme.
TEST_F(PackedContentTest, ThemePicturesArriveWithTheirSlices) {
    // Created before the content's pictures are taken in, so that there is a theme for them to
    // restyle.
    auto* theme = engine::GameObject::Create("theme")->AddComponent<game::UITheme>();
    const auto builtIn = game::theme_art::DrawAll();
    const int changed = game::UseThemeArtFromContent();
    // Each built-in picture must be replaced; a smaller count means some were missing or not
    // accepted.
    EXPECT_EQ(changed, static_cast<int>(builtIn.size()));
    for (const game::theme_art::Picture& p : builtIn) {
        SCOPED_TRACE(p.name);
        auto asset = loader->GetIn<engine::SpriteAsset>(game::theme_art::kBundleKey, p.name);
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->Width(), p.width);
        EXPECT_EQ(asset->Height(), p.height);
        // Checked through the theme as well as the loader, since the slices arrive in a separate
        // table and are joined to the picture only there.
        const engine::ui::SpritePtr sprite = theme->Sprite(p.name);
        ASSERT_TRUE(sprite);
        EXPECT_FALSE(sprite->png().empty()) << "the content's picture, not the client's own";
        EXPECT_EQ(sprite->border().left, p.border.left);
        EXPECT_EQ(sprite->border().right, p.border.right);
        EXPECT_EQ(sprite->border().top, p.border.top);
        EXPECT_EQ(sprite->border().bottom, p.border.bottom);
    }
}

TEST_F(PackedContentTest, SecondServerHasItsOwnTables) {
    game::NewBundleLoader::SetServerBundleIdSource([] { return 2; });
    auto tips = loader->GetIn<engine::TextAsset>("gameminidata", "Tips");
    // Cleared before the assertions, because a failed ASSERT leaves the test at once and the
    // setting would stay on for later tests.
    game::NewBundleLoader::SetServerBundleIdSource({});
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->Text().rfind("Welcome to the second realm!", 0), 0u);
}

}  // namespace
