/*
 * Checks what NewBundleLoader loads, redirects, caches, refuses and unloads, using bundles that
 * each test writes to the fixture's content folder. Every test gets a new engine with one loader
 * component and a log capture, so messages can be checked as well as results. Several tests also
 * inspect the loader's registry, and the manifest, where a row of dashes replaces the hash of a
 * bundle found damaged, or missing by GetData. The order of steps inside a test matters, because a
 * loaded entry answers later requests until it is unloaded.
 */
#include <gtest/gtest.h>

#include "boot/content/NewBundleLoader.h"
#include "boot/tests/test_bundle_support.h"
#include "core/game/GameController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace {

using content_test::Bytes;
using engine::AssetKind;
using engine::TemplateAsset;
using engine::TextAsset;
using game::GameController;
using game::NewBundleLoader;

class BundleLoaderTest : public content_test::ContentFolderFixture {
protected:
    void SetUp() override {
        ContentFolderFixture::SetUp();
        // The capture starts before the engine and ends after it, so lines logged during engine
        // start and shutdown are covered too.
        capture = std::make_unique<engine::ScopedLogCapture>();
        engine = std::make_unique<engine::Engine>();
        loader = engine::GameObject::Create("loader")->AddComponent<NewBundleLoader>();
    }
    void TearDown() override {
        // The sources are set through static functions; clearing them keeps one test's server id
        // or base key from reaching the next test.
        NewBundleLoader::SetServerBundleIdSource({});
        NewBundleLoader::SetNpcBaseKeySource({});
        engine.reset();
        capture.reset();
        ContentFolderFixture::TearDown();
    }

    // The table is written first, so a test reaches the Tips text by name through GetIn and not as
    // the bundle's first asset.
    void WriteTables(const std::string& key, const std::string& tips) {
        engine::BundleWriter w;
        w.AddText(AssetKind::Table, "item_org_us.tbl", "[]");
        w.AddText(AssetKind::Text, "Tips", tips);
        WriteBundle(key, w);
    }

    // Each template's content repeats its asset name: Ogre.prefab is stored as
    // {"template":"Ogre.prefab"}.
    void WriteTemplates(const std::string& key, std::vector<std::string> names) {
        engine::BundleWriter w;
        for (const auto& n : names) {
            w.AddText(AssetKind::Template, n, R"({"template":")" + n + R"("})");
        }
        WriteBundle(key, w);
    }

    std::unique_ptr<engine::ScopedLogCapture> capture;
    // The member shares its name with the namespace. Names followed by :: are looked up among
    // namespaces and types only, so engine::Engine still resolves inside the class.
    std::unique_ptr<engine::Engine> engine;
    NewBundleLoader* loader = nullptr;
};

TEST_F(BundleLoaderTest, GetDataReadsTheFirstAssetThroughTheCipher) {
    engine::BundleWriter w;
    w.AddText(AssetKind::Table, "rows", R"([{"ItemID":120110000}])");
    w.AddText(AssetKind::Text, "other", "x");
    WriteBundle("ItemTables", w);

    auto table = loader->GetData<TextAsset>("ItemTables");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Json()[0]["ItemID"], 120110000);
    // The entry stays under the key as asked; its own key is lower-cased.
    ASSERT_TRUE(loader->HasEntry("ItemTables"));
    EXPECT_EQ(loader->entries().at("ItemTables").key, "itemtables");
    // The bundle is already loaded and intact here; the request yields nothing because it holds no
    // sprite.
    EXPECT_FALSE(loader->GetData<engine::SpriteAsset>("ItemTables"));
}

TEST_F(BundleLoaderTest, MissingFileLeavesAnEntryOnlyForGetData) {
    WriteManifest({"unitcontroller"});
    EXPECT_FALSE(loader->GetPrefab("unitcontroller"));
    EXPECT_FALSE(loader->HasEntry("unitcontroller"));
    EXPECT_EQ(HashInManifest("unitcontroller"), "h-unitcontroller");  // nothing was opened

    // GetData goes further than GetPrefab for the same missing file: it keeps an entry, logs the
    // miss and overwrites the manifest hash.
    EXPECT_FALSE(loader->GetData<TemplateAsset>("unitcontroller"));
    EXPECT_TRUE(loader->HasEntry("unitcontroller"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Info, "File Missing:unitcontroller"));
    EXPECT_EQ(HashInManifest("unitcontroller"), "---------");

    // Each later request tries the file again.
    WriteTemplates("unitcontroller", {"UnitController.prefab"});
    EXPECT_TRUE(loader->GetData<TemplateAsset>("unitcontroller"));
}

TEST_F(BundleLoaderTest, DamagedBundleIsRefusedWithOneErrorLineAndMarked) {
    WriteManifest({"itemicons", "skills"});
    auto stored = WriteBundle("itemicons", [] {
        engine::BundleWriter w;
        w.AddText(AssetKind::Text, "a", "b");
        return w;
    }());
    // The XOR flips a single bit of the stored bytes, which are then written back over the same
    // file.
    stored[40] ^= 0x04;  // inside the index
    WriteRaw(PathOf("itemicons"), stored);

    EXPECT_FALSE(loader->GetDatas<engine::SpriteAsset>("itemicons").has_value());
    int errors = 0;
    // Only error lines are counted, each adding 1, so lines of other levels do not upset the
    // total.
    for (const auto& line : capture->Lines()) {
        errors += line.level == engine::LogLevel::Error;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "index"));
    EXPECT_EQ(HashInManifest("itemicons"), "---------");
    // The undamaged neighbour keeps its hash, which shows that the mark is set for one key and not
    // for the whole manifest.
    EXPECT_EQ(HashInManifest("skills"), "h-skills");
}

TEST_F(BundleLoaderTest, MainObjectOnlyForTheRequestThatLoadsTheBundle) {
    WriteTemplates("loginsceneogre", {"Ogre.prefab"});
    WriteTemplates("animatedloaderbg", {"Bg.prefab"});

    // The first GetPrefab loads the bundle and so obtains its main object; the second returns that
    // same object.
    auto ogre = loader->GetPrefab("loginsceneogre");
    ASSERT_TRUE(ogre);
    EXPECT_EQ(ogre->TemplateName(), "Ogre.prefab");
    EXPECT_EQ(loader->GetPrefab("loginsceneogre"), ogre);

    // Here GetData loads the bundle first. GetPrefab then finds an existing entry without a main
    // object and returns none, although the file holds a template.
    ASSERT_TRUE(loader->GetData<TemplateAsset>("animatedloaderbg"));
    EXPECT_FALSE(loader->GetPrefab("animatedloaderbg"));
}

TEST_F(BundleLoaderTest, TheGameServersBundleIdChoosesItsOwnTables) {
    // What SERVER_BUNDLE_ID leaves behind, with no source installed by anyone.
    GameController::ServerBundleID = 2;
    WriteTables("default_minidata", "default tip");
    WriteTables("server_2_minidata", "server two tip");
    // No file is written under gameminidata. With id 2 the loader turns the key into
    // server_2_minidata and prefers it to default_minidata, which also exists.
    auto tips = loader->GetIn<TextAsset>("gameminidata", "Tips");
    // Reset before the assertions, because a failed ASSERT_TRUE leaves the test at once and the
    // static would stay 2 for later tests.
    GameController::ServerBundleID = 0;
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->Text(), "server two tip");
    EXPECT_TRUE(capture->Contains("SelectedServer:2"));
}

TEST_F(BundleLoaderTest, MiniDataRedirectFollowsTheServerAndHoldsUntilUnloaded) {
    NewBundleLoader::SetServerBundleIdSource([] { return 3; });
    WriteTables("default_minidata", "default tip");

    // Server 3 has no tables yet, so the loader falls back to default_minidata, though the log
    // still names server 3.
    auto tips = loader->GetIn<TextAsset>("gameminidata", "Tips");
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->Text(), "default tip");
    EXPECT_TRUE(capture->Contains("SelectedServer:3"));

    // The server's own tables appear; the choice made holds until the key is unloaded.
    WriteTables("server_3_minidata", "server three tip");
    EXPECT_EQ(loader->GetIn<TextAsset>("gameminidata", "Tips")->Text(), "default tip");
    loader->UnloadAsset("gameminidata");
    EXPECT_FALSE(loader->HasEntry("gameminidata"));
    EXPECT_EQ(loader->GetIn<TextAsset>("gameminidata", "Tips")->Text(), "server three tip");
    // The entry is filed under the requested key, while its key field records the bundle actually
    // opened.
    EXPECT_EQ(loader->entries().at("gameminidata").key, "server_3_minidata");

    // GetData never redirects.
    EXPECT_FALSE(loader->GetData<TextAsset>("gameminidata_x"));
}

TEST_F(BundleLoaderTest, NpcBaseRedirectUsesTheStoredKey) {
    WriteTemplates("npcbase", {"npc_guard.prefab"});
    WriteTemplates("npcbase_winter", {"npc_guard.prefab", "npc_snowman.prefab"});
    auto& settings = engine::Settings::Default();
    EXPECT_EQ(loader->GetNpcBaseKey(), "npcbase");
    EXPECT_FALSE(settings.HasKey("GetNpcBaseKey_npcbase"));  // the default is not written back

    settings.SetString("GetNpcBaseKey_npcbase", "npcbase_winter");
    // Only npcbase_winter contains the snowman, so finding it proves that the stored key was
    // followed.
    EXPECT_TRUE(loader->GetIn<TemplateAsset>("npcbase", "npc_snowman.prefab"));
    settings.DeleteKey("GetNpcBaseKey_npcbase");
    EXPECT_TRUE(loader->GetIn<TemplateAsset>("npcbase", "npc_snowman.prefab"));  // held until unloaded
    loader->UnloadAsset("npcbase");
    // With the setting deleted and the entry unloaded, plain npcbase is opened: it has the guard
    // but no snowman.
    EXPECT_FALSE(loader->GetIn<TemplateAsset>("npcbase", "npc_snowman.prefab"));
    EXPECT_TRUE(loader->GetIn<TemplateAsset>("npcbase", "npc_guard.prefab"));
    engine::Settings::CloseDefault();
}

TEST_F(BundleLoaderTest, NamedObjectsAreCachedTextAssetsAreLoadedEachTime) {
    WriteTemplates("npcbase", {"npc_guard.prefab"});
    WriteTables("default_minidata", "tip");
    auto guard = loader->GetIn<TemplateAsset>("npcbase", "npc_guard.prefab");
    EXPECT_EQ(loader->GetIn<TemplateAsset>("npcbase", "npc_guard.prefab"), guard);
    // Two requests for the guard leave one cached object, shared by both callers.
    EXPECT_EQ(loader->entries().at("npcbase").namedObjects.size(), 1u);
    // The name exists and is cached, but as a template; a request for another type does not return
    // it.
    EXPECT_FALSE(loader->GetIn<TextAsset>("npcbase", "npc_guard.prefab"));
    EXPECT_FALSE(loader->GetIn<TemplateAsset>("npcbase", "missing.prefab"));

    ASSERT_TRUE(loader->GetIn<TextAsset>("gameminidata", "Tips"));
    ASSERT_TRUE(loader->GetIn<TextAsset>("gameminidata", "Tips"));
    // Two successful text requests leave nothing in namedObjects, unlike the template above.
    EXPECT_TRUE(loader->entries().at("gameminidata").namedObjects.empty());
}

TEST_F(BundleLoaderTest, UnloadByNameForgetsEveryMatchingKey) {
    WriteTemplates("characterselectscene", {"CharacterSelectSceneHuman.prefab"});
    WriteTemplates("charactercreatescene", {"CharacterCreateSceneHuman.prefab"});
    WriteTemplates("unitcontroller", {"UnitController.prefab"});
    auto select = loader->GetIn<TemplateAsset>("characterselectscene", "CharacterSelectSceneHuman.prefab");
    auto create = loader->GetIn<TemplateAsset>("charactercreatescene", "CharacterCreateSceneHuman.prefab");
    auto unit = loader->GetPrefab("unitcontroller");
    ASSERT_TRUE(select && create && unit);

    // "scene" occurs inside both character keys but not in unitcontroller. The true flag also
    // destroys the objects already handed out.
    loader->UnloadByName("scene", true);
    EXPECT_FALSE(loader->HasEntry("characterselectscene"));
    EXPECT_FALSE(loader->HasEntry("charactercreatescene"));
    EXPECT_TRUE(select->IsDestroyed());
    EXPECT_TRUE(create->IsDestroyed());
    EXPECT_TRUE(loader->HasEntry("unitcontroller"));

    // Without destroying, what was taken stays usable.
    loader->UnloadByName("unit", false);
    EXPECT_FALSE(loader->HasEntry("unitcontroller"));
    EXPECT_FALSE(unit->IsDestroyed());
    // Matching is case-sensitive.
    loader->GetPrefab("unitcontroller");
    // The bundle was loaded again just above, since the previous call removed its entry; otherwise
    // the check below would have nothing to find.
    loader->UnloadByName("UNIT", true);
    EXPECT_TRUE(loader->HasEntry("unitcontroller"));
}

TEST_F(BundleLoaderTest, ReleaseAllDestroysWhatWasTakenAndEmptiesTheRegistry) {
    WriteTemplates("unitcontroller", {"UnitController.prefab"});
    auto unit = loader->GetPrefab("unitcontroller");
    ASSERT_TRUE(unit);
    // Has the effect of a destroying unload on every key, so objects taken earlier must not be
    // used afterwards.
    loader->ReleaseAll();
    EXPECT_TRUE(loader->entries().empty());
    EXPECT_TRUE(unit->IsDestroyed());
}

TEST_F(BundleLoaderTest, GetDatasReturnsEveryAssetOfTheType) {
    engine::BundleWriter w;
    w.AddText(AssetKind::Table, "skill_1", R"({"SkillID":1})");
    w.AddText(AssetKind::Text, "readme", "not a skill");
    w.AddText(AssetKind::Table, "skill_2", R"({"SkillID":2})");
    WriteBundle("skills", w);
    auto all = loader->GetDatas<TextAsset>("skills");
    ASSERT_TRUE(all.has_value());
    // TextAsset covers both tables and plain texts, so the readme is counted with the two skill
    // tables. A caller that wants only skills has to filter.
    EXPECT_EQ(all->size(), 3u);
    auto sprites = loader->GetDatas<engine::SpriteAsset>("skills");
    // An empty list means the bundle loaded but has no asset of the type; no value at all means
    // the bundle could not be loaded, as with the unknown key below.
    ASSERT_TRUE(sprites.has_value());
    EXPECT_TRUE(sprites->empty());
    EXPECT_FALSE(loader->GetDatas<TextAsset>("nothing").has_value());
}

TEST_F(BundleLoaderTest, DamagedAssetDataYieldsNoneAndMarksTheFile) {
    WriteManifest({"default_minidata"});
    engine::BundleWriter w;
    w.AddText(AssetKind::Text, "Tips", "a fairly long tip text");
    Bytes stored = WriteBundle("default_minidata", w);
    // Damage here is reported as a checksum error, whereas damage to the index is reported as an
    // index error.
    stored[stored.size() - 3] ^= 0x10;  // inside the data
    WriteRaw(PathOf("default_minidata"), stored);

    EXPECT_FALSE(loader->GetIn<TextAsset>("gameminidata", "Tips"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "checksum"));
    // The mark lands on the bundle that was opened after the redirect, not on the requested
    // gameminidata.
    EXPECT_EQ(HashInManifest("default_minidata"), "---------");
}

}  // namespace
