/*
 * Checks how content files are decoded, how the manifest is read and marked, and how a zone scene
 * is loaded from its bundle. When a bundle is missing or cannot be used, loading ends without its
 * callback and the hash in the manifest entry becomes nine dashes, while other entries keep
 * theirs. The fixtures build on each other: the first works on files, the next adds an engine, a
 * log capture and a loading text, and the last adds a complete zone and a loading screen. Scene
 * loads run as coroutines, so those tests must step the engine before they look at the result.
 */
#include <gtest/gtest.h>

#include <optional>

#include "boot/content/ManifestMarks.h"
#include "boot/content/ScrambledFileStream.h"
#include "boot/content/UILoadingScreenController.h"
#include "boot/content/VSceneManagement.h"
#include "boot/tests/test_bundle_support.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace {

using content_test::Bytes;
using engine::AssetKind;
using game::VSceneManagement;

class SceneFilesTest : public content_test::ContentFolderFixture {};

TEST_F(SceneFilesTest, ScrambledReadDecodesOnlyTheDeliveredBytes) {
    Bytes plain(40);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // The largest value is 39 * 5 = 195, which fits in a byte, and no multiple of 5 equals the
        // filler 0xEE (238) used below.
        plain[i] = static_cast<std::uint8_t>(i * 5);
    }
    Bytes stored = plain;
    game::ContentCipher::Encode(stored);
    auto path = folder_ / "data.v";
    WriteRaw(path, stored);

    // Covers a read from the start, one from the middle, one cut short by the end of the file, one
    // at the end and one of zero length. In the third, only 4 of the 10 requested bytes remain
    // after position 36 of the 40-byte file.
    struct {
        std::uint64_t seek;
        std::size_t offset, count, delivered;
    } cases[] = {
        {0, 0, 8, 8}, {10, 3, 5, 5}, {36, 2, 10, 4}, {40, 1, 5, 0}, {0, 4, 0, 0},
    };
    for (const auto& c : cases) {
        game::ScrambledFileStream stream(path);
        stream.Seek(c.seek);
        // The filler shows which bytes the read touched. Decoding the whole requested range
        // instead of the delivered part would alter filler beyond the data.
        Bytes buffer(16, 0xEE);
        ASSERT_EQ(stream.Read(buffer.data(), c.offset, c.count), c.delivered) << c.seek;
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            bool inside = i >= c.offset && i < c.offset + c.delivered;
            // Maps a buffer index back to its file position: with seek 36 and offset 2, index 5 is
            // plain[39], the last byte. The conditional reads `plain` only for delivered bytes, so
            // the index stays in range.
            EXPECT_EQ(buffer[i], inside ? plain[c.seek + i - c.offset] : 0xEE)
                << "seek " << c.seek << " i " << i;
        }
    }
}

TEST_F(SceneFilesTest, ScrambledReadRefusesToRunWithoutTables) {
    WriteRaw(folder_ / "data.v", Bytes{1, 2, 3});
    game::ScrambledFileStream stream(folder_ / "data.v");
    // The tables are dropped after the stream has been opened, so it is the read that must notice
    // and throw, rather than hand out bytes that are still scrambled.
    game::ContentCipher::Reset();
    Bytes buffer(3);
    EXPECT_THROW(stream.Read(buffer.data(), 0, 3), game::CipherError);
}

TEST_F(SceneFilesTest, InvalidationMatchesTheFileNameIgnoringCase) {
    WriteManifest({"Zone_21", "Zone_1"});
    // The bundle name and the extension both differ in case from the manifest entry, and the entry
    // must still be found.
    game::InvalidateManifestEntry(game::BundleHashName("zone_21") + ".V");
    auto upper = game::BundleFileName("Zone_21");
    for (auto& ch : upper) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char may hold.
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    game::InvalidateManifestEntry(upper);  // already marked: stays marked
    EXPECT_EQ(HashInManifest("Zone_21"), "---------");
    EXPECT_EQ(HashInManifest("Zone_1"), "h-Zone_1");
    // Marking rewrites the manifest, so the version and the number of entries are read back to
    // show that nothing else was lost.
    auto manifest = game::ReadManifestFile(folder_ / "version.json");
    EXPECT_EQ(manifest.CurrentVersion, 7);
    EXPECT_EQ(manifest.VersionDatas.size(), 2u);
}

TEST_F(SceneFilesTest, InvalidationWithoutAnEntryKeepsTheManifestContent) {
    WriteManifest({"Zone_1"});
    auto before = game::ReadManifestFile(folder_ / "version.json");
    game::InvalidateManifestEntry("0123.v");
    auto after = game::ReadManifestFile(folder_ / "version.json");
    // Compares the parsed content in serialized form, not the bytes on disk, so a rewrite with
    // different spacing would still pass.
    EXPECT_EQ(game::ManifestToJson(after), game::ManifestToJson(before));
}

TEST_F(SceneFilesTest, InvalidationLeavesAMissingOrMalformedManifestAlone) {
    engine::ScopedLogCapture capture;
    // With no manifest at all, the call logs a warning that names the file and does not create a
    // new manifest.
    game::InvalidateManifestEntry("x.v");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "version.json"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "x.v"));

    const std::string broken = "{\"CurrentVersion\": 3, \"VersionDatas\": [";
    // Valid JSON up to the point where it breaks off. The raw bytes are compared afterwards,
    // because a file that cannot be parsed must not be replaced by an empty or partial manifest.
    WriteRaw(folder_ / "version.json", Bytes(broken.begin(), broken.end()));
    game::InvalidateManifestEntry("x.v");
    auto kept = ReadRaw(folder_ / "version.json");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), broken);
}

TEST_F(SceneFilesTest, ManifestFieldsReadWithDefaultsAndRefuseWrongTypes) {
    // Absent fields take defaults: version 1, size 0, not chunked and no chunks. This differs from
    // a field that is present with the wrong type, which is refused below.
    auto m = game::ParseManifest(R"({"VersionDatas":[{"FileName":"A.v","Hash":"1"}]})");
    EXPECT_EQ(m.CurrentVersion, 1);
    ASSERT_EQ(m.VersionDatas.size(), 1u);
    EXPECT_EQ(m.VersionDatas[0].FileSize, 0);
    EXPECT_FALSE(m.VersionDatas[0].IsChunked);
    EXPECT_TRUE(m.VersionDatas[0].ChunkedFiles.empty());

    // One pass through writing and reading must give the same text again, so defaults filled in on
    // the first read do not shift on the next.
    auto round = game::ParseManifest(game::ManifestToJson(m));
    EXPECT_EQ(game::ManifestToJson(round), game::ManifestToJson(m));

    // An array as the root, a string for a number at the top level and inside an entry, an object
    // where a list belongs, and text that is not JSON.
    for (const char* bad : {"[]", R"({"CurrentVersion":"2"})", R"({"VersionDatas":[{"FileSize":"big"}]})",
                            R"({"VersionDatas":{}})", "not json"}) {
        EXPECT_THROW(game::ParseManifest(bad), game::ManifestError) << bad;
    }
}

TEST_F(SceneFilesTest, ManifestNumbersAreReadWholeOrRefusedNeverTruncated) {
    struct Case {
        // Inserted into the JSON without quotes, so that "true" or "5.5" arrives as a JSON literal
        // and not as a string.
        const char* fileSize;
        std::optional<std::int64_t> read;  // none: the manifest is refused
    };
    // The limit is the signed 64-bit range: 9223372036854775807 is read and one more is refused. A
    // fraction is accepted only if it is whole, so 5.0 reads as 5 while 5.5 throws instead of
    // being rounded.
    const Case cases[] = {
        {"4611686018427387904", 4611686018427387904},  // 2^62 once read as 0
        {"3000000000", 3000000000},                    // past 2 GiB
        {"9223372036854775807", INT64_MAX},
        {"-1", -1},  // read; the patcher refuses the entry
        {"5.0", 5},
        {"9223372036854775808", std::nullopt},  // 2^63
        {"18446744073709551615", std::nullopt},
        {"1e30", std::nullopt},
        {"5.5", std::nullopt},
        {"true", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileSize);
        const std::string text =
            std::string(R"({"VersionDatas":[{"FileName":"A.v","Hash":"1","FileSize":)") + c.fileSize + "}]}";
        if (c.read) {
            const auto m = game::ParseManifest(text);
            ASSERT_EQ(m.VersionDatas.size(), 1u);
            EXPECT_EQ(m.VersionDatas[0].FileSize, *c.read);
            // Writes the value out and reads it again, which would reveal a loss of precision on
            // the way to JSON, for example through a double.
            EXPECT_EQ(game::ParseManifest(game::ManifestToJson(m)).VersionDatas[0].FileSize, *c.read);
        } else {
            EXPECT_THROW(game::ParseManifest(text), game::ManifestError);
        }
    }
    // 32-bit fields refuse what does not fit 32 bits.
    EXPECT_THROW(game::ParseManifest(R"({"CurrentVersion":4294967297})"), game::ManifestError);
    // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits. 2147483648 is 2^31, one more
    // than a signed 32-bit field can hold.
    EXPECT_THROW(game::ParseManifest(R"({"VersionDatas":[{"ChunkedFiles":[{"ChunkSize":2147483648}]}]})"),
                 game::ManifestError);
}

TEST_F(SceneFilesTest, LoadResourcesMarksMissingFilesAndRefusesOutsideNames) {
    engine::ScopedLogCapture capture;
    // The manifest lists npcbase but no bundle is written, so the load fails and marks the entry.
    WriteManifest({"npcbase"});
    EXPECT_FALSE(VSceneManagement::LoadResources(game::BundleFileName("npcbase")));
    EXPECT_EQ(HashInManifest("npcbase"), "---------");

    // All three entry points must refuse names that contain a path or lead out of the content
    // folder, instead of joining them to the folder path.
    for (const char* name : {"../version.json", "/etc/passwd", "a/b.v", "..", ""}) {
        EXPECT_FALSE(VSceneManagement::LoadResources(name)) << name;
        EXPECT_FALSE(VSceneManagement::GetSceneStream(name)) << name;
        EXPECT_FALSE(VSceneManagement::GetSceneBytes(name).has_value()) << name;
    }
}

TEST_F(SceneFilesTest, SceneBytesAreTheStoredFile) {
    engine::BundleWriter w;
    w.AddText(AssetKind::Text, "t", "plain");
    Bytes stored = WriteBundle("Zone_1", w);
    auto bytes = VSceneManagement::GetSceneBytes(game::BundleFileName("Zone_1"));
    ASSERT_TRUE(bytes.has_value());
    // GetSceneBytes returns the file as it lies on disk, still scrambled, and so it differs from
    // the plain bundle that Finish gives. LoadResourcesOf below does decode, and finds the one
    // text asset.
    EXPECT_EQ(*bytes, stored);
    EXPECT_NE(*bytes, w.Finish());

    auto all = VSceneManagement::LoadResourcesOf<engine::TextAsset>(game::BundleFileName("Zone_1"));
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 1u);
    EXPECT_EQ((*all)[0]->Text(), "plain");
}

// Adds a running engine and a scene-management object whose text field shows logged errors. Tests
// call MakeSceneManagement themselves, because some need the object to survive a scene change.
class SceneLogTest : public content_test::ContentFolderFixture {
protected:
    // The scene-management object with its loading text, as a scene would hold it.
    void MakeSceneManagement(bool surviveSceneLoad = false) {
        object = engine::GameObject::Create("scene management");
        // Must be true for a test that completes a load and then uses `text` or `scenes`;
        // otherwise the object goes away with the old scene.
        object->SetSurviveSceneLoad(surviveSceneLoad);
        text = object->AddComponent<engine::ui::Text>();
        scenes = object->AddComponent<VSceneManagement>();
        scenes->_txtLoading = text;
    }

    // Declared before the engine and therefore destroyed after it, so the capture is still in
    // place while the engine shuts down.
    engine::ScopedLogCapture capture;
    engine::Engine engine;
    engine::GameObject* object = nullptr;
    engine::ui::Text* text = nullptr;
    VSceneManagement* scenes = nullptr;
};

TEST_F(SceneLogTest, ErrorsReplaceTheLoadingTextWarningsDoNot) {
    MakeSceneManagement();

    scenes->SetLoadingText("start");
    engine::Log::Warning("only a warning");
    engine::Log::Info("only a line");
    EXPECT_EQ(text->text(), "start");
    engine::Log::Error("disk on fire");
    EXPECT_EQ(text->text(), "disk on fire");
    // Lines still reach the sink that was there before.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "only a warning"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "disk on fire"));

    // The object listens to the log and has to stop when it is destroyed. The step lets the
    // destruction complete; the next error must then reach the earlier sink without touching the
    // destroyed text.
    engine::Destroy(object);
    engine.Step(0.016f);
    engine::Log::Error("after destruction");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "after destruction"));
}

TEST_F(SceneLogTest, MissingZoneFileEndsEarlyAndMarksTheManifest) {
    WriteManifest({"Zone_21", "Zone_1"});
    MakeSceneManagement();

    bool called = false;
    // The manifest lists Zone_21 but its bundle was not written. The coroutine finds no stream and
    // ends, and the steps after that give a wrong late callback time to show up.
    scenes->StartCoroutine(VSceneManagement::LoadSceneAsync("Zone_21", [&] { called = true; }));
    for (int i = 0; i < 5; ++i) {
        engine.Step(0.1f);
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(text->text(), "stream == null");
    EXPECT_EQ(HashInManifest("Zone_21"), "---------");
    EXPECT_EQ(HashInManifest("Zone_1"), "h-Zone_1");
}

TEST_F(SceneLogTest, DamagedZoneFileEndsEarlyAndMarksTheManifest) {
    WriteManifest({"Zone_21"});
    engine::BundleWriter w;
    w.AddText(AssetKind::Scene, "Assets/Scenes/Zone_21.scene", "{}");
    Bytes stored = WriteBundle("Zone_21", w);
    stored[3] ^= 0x01;  // the magic
    // Overwrites the good bundle with a copy that differs in a single bit. The file can be opened,
    // so the failure comes from checking its content and not from a missing stream.
    WriteRaw(PathOf("Zone_21"), stored);

    MakeSceneManagement();
    bool called = false;
    scenes->StartCoroutine(VSceneManagement::LoadSceneAsync("Zone_21", [&] { called = true; }));
    for (int i = 0; i < 5; ++i) {
        engine.Step(0.1f);
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(HashInManifest("Zone_21"), "---------");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "magic"));
}

}  // namespace

namespace {

// A zone scene as the world would register it: one object named after the zone.
class ZoneSceneTest : public SceneLogTest {
protected:
    void SetUp() override {
        SceneLogTest::SetUp();
        engine::SceneManager::Register(
            "Zone_21", [](engine::Scene& scene) { engine::GameObject::Create("zone root " + scene.name()); });
        engine::BundleWriter w;
        w.AddText(AssetKind::Scene, "Assets/Scenes/Zone_21.scene", R"({"ZoneID":21,"Name":"Velka Plains"})");
        WriteBundle("Zone_21", w);
        WriteManifest({"Zone_21"});

        // These tests read the loading text after the scene has been replaced, so the object has
        // to survive the load, as does the loading screen below.
        MakeSceneManagement(true);

        auto* panel = engine::GameObject::Create("loading screen");
        panel->SetSurviveSceneLoad(true);
        screen = panel->AddComponent<game::UILoadingScreenController>();
        screen->_txtLoading = engine::GameObject::Create("progress", panel)->AddComponent<engine::ui::Text>();
        screen->_imgFill = engine::GameObject::Create("fill", panel)->AddComponent<engine::ui::Image>();
    }

    game::UILoadingScreenController* screen = nullptr;
};

TEST_F(ZoneSceneTest, ZoneLoadsFromItsBundleAndCallsBackOnceAfterTheScene) {
    int calls = 0;
    bool sceneWasThere = false;
    std::vector<std::string> progress;
    scenes->StartCoroutine(VSceneManagement::LoadSceneAsync("Zone_21", [&] {
        ++calls;
        // Looked up inside the callback, since a check after the loop could not tell whether the
        // scene was there when the callback ran.
        sceneWasThere = engine.scenes().GetSceneByName("Zone_21") != nullptr;
    }));
    // Stops at the first callback, with 30 steps as the bound. The progress text is sampled after
    // each step, because later stages overwrite it.
    for (int i = 0; i < 30 && calls == 0; ++i) {
        engine.Step(0.05f);
        progress.push_back(screen->_txtLoading->text());
    }
    // Steps on after the callback so that a second call would be counted.
    for (int i = 0; i < 5; ++i) {
        engine.Step(0.05f);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sceneWasThere);
    EXPECT_EQ(engine.activeScene().name(), "Zone_21");
    ASSERT_TRUE(VSceneManagement::SceneDescription("Zone_21"));
    EXPECT_EQ((*VSceneManagement::SceneDescription("Zone_21"))["Name"], "Velka Plains");
    // A successful load leaves the manifest hash as it was.
    EXPECT_EQ(HashInManifest("Zone_21"), "h-Zone_21");
    bool sawObjects = false;
    for (const auto& p : progress) {
        // Either progress text is enough, as the test does not depend on which stage a 0.05 s step
        // happens to land on.
        sawObjects |= p.rfind("Loading Map Objects [%", 0) == 0 || p.rfind("Loading Map Data [%", 0) == 0;
    }
    EXPECT_TRUE(sawObjects);
    // The objects that survive scene loads are still there.
    EXPECT_TRUE(VSceneManagement::instanceSafely());
}

TEST_F(ZoneSceneTest, SceneWithoutABuilderLoadsFromItsDescription) {
    engine::BundleWriter w;
    w.AddText(AssetKind::Scene, "Assets/Scenes/Zone_99.scene", R"({"ZoneID":99})");
    // No builder is registered for Zone_99. The load still succeeds and leaves one root object
    // named after the scene, with the description available by scene name.
    WriteBundle("Zone_99", w);
    bool called = false;
    scenes->StartCoroutine(VSceneManagement::LoadSceneAsync("Zone_99", [&] { called = true; }));
    for (int i = 0; i < 20 && !called; ++i) {
        engine.Step(0.05f);
    }
    EXPECT_TRUE(called);
    EXPECT_EQ(engine.activeScene().name(), "Zone_99");
    ASSERT_EQ(engine.activeScene().rootCount(), 1u);
    EXPECT_EQ(engine.activeScene().rootObjects()[0]->name(), "Zone_99");
    EXPECT_EQ((*VSceneManagement::SceneDescription("Zone_99"))["ZoneID"], 99);
}

TEST_F(ZoneSceneTest, DescribedSceneBuilderMakesTheObjectsOfTheDescription) {
    engine::BundleWriter w;
    w.AddText(AssetKind::Scene, "Assets/Scenes/Zone_97.scene", R"({"ZoneID":97,"Walls":[1,2]})");
    WriteBundle("Zone_97", w);
    // Called with the new scene and its parsed JSON when no builder is registered for the name.
    // Objects created here become roots of that scene, after the one that carries the zone's name:
    // Walls [1,2] gives Zone_97, then wall 1, then wall 2.
    VSceneManagement::DescribedSceneBuilder = [](engine::Scene& scene, const nlohmann::json& description) {
        for (const auto& wall : description["Walls"]) {
            engine::GameObject::Create(scene.name() + " wall " + std::to_string(wall.get<int>()));
        }
    };
    bool called = false;
    scenes->StartCoroutine(VSceneManagement::LoadSceneAsync("Zone_97", [&] { called = true; }));
    for (int i = 0; i < 20 && !called; ++i) {
        engine.Step(0.05f);
    }
    // The builder is static, so it is cleared before the assertion; a failure there returns at
    // once and would leave the builder set for later tests.
    VSceneManagement::DescribedSceneBuilder = nullptr;
    ASSERT_TRUE(called);
    std::vector<std::string> roots;
    for (const engine::GameObject* root : engine.activeScene().rootObjects()) {
        roots.push_back(root->name());
    }
    EXPECT_EQ(roots, (std::vector<std::string>{"Zone_97", "Zone_97 wall 1", "Zone_97 wall 2"}));
}

TEST_F(ZoneSceneTest, BundleWithoutASceneEndsEarlyWithoutCallingBack) {
    engine::BundleWriter w;
    // The bundle can be read and decoded but holds just a text asset. That counts as a failed zone
    // too: no callback, and the entry is marked.
    w.AddText(AssetKind::Text, "readme", "no scene here");
    WriteBundle("Zone_98", w);
    // Replaces the manifest from SetUp, because Zone_98 needs an entry before it can be marked.
    WriteManifest({"Zone_98"});
    bool called = false;
    scenes->StartCoroutine(VSceneManagement::LoadSceneAsync("Zone_98", [&] { called = true; }));
    for (int i = 0; i < 10; ++i) {
        engine.Step(0.05f);
    }
    EXPECT_FALSE(called);
    // The error line logged after the failure text is what stays visible.
    EXPECT_NE(text->text().find("no scene"), std::string::npos) << text->text();
    EXPECT_EQ(HashInManifest("Zone_98"), "---------");
}

TEST_F(ZoneSceneTest, SelfReportingPathWritesItsProgressText) {
    std::vector<std::string> texts;
    scenes->LoadScene("Zone_21");
    // Taken before the first step, so the opening text must be set inside the LoadScene call and
    // not by the first frame of the load.
    texts.push_back(text->text());
    // Runs until the scene is active, with 40 steps, or 2 s, as the bound for a load that does not
    // finish.
    for (int i = 0; i < 40 && engine.activeScene().name() != "Zone_21"; ++i) {
        engine.Step(0.05f);
        texts.push_back(text->text());
    }
    EXPECT_EQ(engine.activeScene().name(), "Zone_21");
    EXPECT_EQ(texts.front(), "Scene Loading...");
}

TEST_F(ZoneSceneTest, SelfReportingPathMarksAMissingFile) {
    // SetUp wrote this bundle, so removing it leaves a manifest entry without a file. This route
    // must mark the entry as the coroutine route does, and must not switch scenes.
    std::filesystem::remove(PathOf("Zone_21"));
    scenes->LoadScene("Zone_21");
    for (int i = 0; i < 10; ++i) {
        engine.Step(0.05f);
    }
    EXPECT_EQ(HashInManifest("Zone_21"), "---------");
    EXPECT_NE(engine.activeScene().name(), "Zone_21");
}

}  // namespace
