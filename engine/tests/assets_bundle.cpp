/*
 * Exercises the bundle format from writer to loaded asset: bundles are built in memory with
 * BundleWriter, often altered byte by byte, then opened through a stream. Damage tests leave the
 * checksums stale, so these have to catch the change; forged cases call Reseal to make both
 * checksums match again and so reach the field checks behind them. Further tests cover unloading,
 * stepwise loading, file streams, scene names, sprites and templates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Crc32.h"

namespace {

using engine::AssetBundle;
using engine::AssetKind;
using engine::BundleError;
using Bytes = std::vector<std::uint8_t>;

// A 2x3 PNG header is all the sprite reader looks at.
Bytes TinyPng(std::uint32_t w, std::uint32_t h) {
    // The PNG signature, then the length (13) and type of the IHDR chunk.
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {w, h}) {
        for (int s = 24; s >= 0; s -= 8) {
            // PNG integers are big-endian, unlike those of the bundle, so the top byte goes first:
            // width 2 becomes 0, 0, 0, 2.
            png.push_back(static_cast<std::uint8_t>(v >> s));
        }
    }
    // Five more bytes complete the 13 of IHDR after two 4-byte sizes: bit depth 8, colour type 6
    // (RGBA), then compression, filter and interlace.
    png.insert(png.end(), {8, 6, 0, 0, 0});
    return png;
}

// One asset of each kind plus an empty one. Other tests rely on these names, their order and the
// count of seven.
Bytes SampleBundle() {
    engine::BundleWriter w;
    w.AddText(AssetKind::Template, "UnitController",
              R"({"template":"unit_controller","fields":{"_speed":3}})");
    w.AddText(AssetKind::Table, "item_org_us.tbl", R"([{"ItemID":1000}])");
    w.AddText(AssetKind::Text, "Tips", "first\nsecond\n");
    w.Add(AssetKind::Sprite, "icon_sword", TinyPng(2, 3));
    w.Add(AssetKind::Audio, "click", Bytes{1, 2, 3, 4});
    w.AddText(AssetKind::Scene, "Assets/Scenes/Zone_21.unity", R"({"zone":21})");
    w.Add(AssetKind::Text, "empty", Bytes{});
    return w.Finish();
}

std::shared_ptr<AssetBundle> Open(Bytes bytes) {
    return AssetBundle::LoadFromStream(std::make_unique<engine::MemoryStream>(std::move(bytes)));
}

// Copies raw bytes in host order, which matches the file's layout on a little-endian host; the two
// writers below rely on the same.
std::uint32_t U32At(const Bytes& b, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}

void PutU32At(Bytes& b, std::size_t at, std::uint32_t v) {
    std::memcpy(&b[at], &v, 4);
}
// memcpy also copes with unaligned places, such as kOffset at byte 38.
void PutU64At(Bytes& b, std::size_t at, std::uint64_t v) {
    std::memcpy(&b[at], &v, 8);
}

// Rewrites both checksums so that a test can reach the checks behind them.
void Reseal(Bytes& b) {
    // A forged index size may point past the file; the checksum covers what is there.
    std::size_t indexSize = std::min<std::size_t>(U32At(b, 12), b.size() - 32);
    // The index checksum sits at byte 16, within the 28 bytes that the header checksum covers, so
    // it has to be written first.
    PutU32At(b, 16, engine::Crc32(0, b.data() + 32, indexSize));
    PutU32At(b, 28, engine::Crc32(0, b.data(), 28));
}

TEST(AssetBundleFormat, RoundTripKeepsOrderKindsAndData) {
    auto bundle = Open(SampleBundle());
    const std::vector<std::string> names = {
        "UnitController", "item_org_us.tbl", "Tips", "icon_sword", "click", "Assets/Scenes/Zone_21.unity",
        "empty"};
    EXPECT_EQ(bundle->GetAllAssetNames(), names);
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"Assets/Scenes/Zone_21.unity"});

    auto tips = bundle->LoadAsset<engine::TextAsset>("Tips");
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->Text(), "first\nsecond\n");
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("item_org_us.tbl")->Json()[0]["ItemID"], 1000);
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("empty")->Text(), "");

    auto sprite = bundle->LoadAsset<engine::SpriteAsset>("icon_sword");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Width(), 2);
    EXPECT_EQ(sprite->Height(), 3);
    ASSERT_TRUE(sprite->ToSprite());
    EXPECT_EQ(sprite->ToSprite()->name(), "icon_sword");
    EXPECT_EQ(sprite->ToSprite()->width(), 2);
    // Repeated calls must give the same sprite, not a new one each time.
    EXPECT_EQ(sprite->ToSprite(), sprite->ToSprite());
    EXPECT_EQ(bundle->LoadAsset<engine::AudioAsset>("click")->Data(), (Bytes{1, 2, 3, 4}));

    auto unit = bundle->LoadAsset<engine::TemplateAsset>("UnitController");
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->TemplateName(), "unit_controller");
    EXPECT_EQ(unit->Fields()["_speed"], 3);
    EXPECT_EQ(bundle->LoadAsset<engine::SceneAsset>("Assets/Scenes/Zone_21.unity")->SceneName(), "Zone_21");

    // Wrong type and unknown names yield nothing rather than throwing.
    EXPECT_FALSE(bundle->LoadAsset<engine::SpriteAsset>("Tips"));
    EXPECT_FALSE(bundle->LoadAsset("no such asset"));
    EXPECT_EQ(bundle->LoadAsset("Tips"), bundle->LoadAsset("Tips"));
}

TEST(AssetBundleFormat, EmptyBundleOpens) {
    // With no assets the image is the 32-byte header alone, with count, index size and data size
    // all zero.
    auto bundle = Open(engine::BundleWriter().Finish());
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
}

TEST(AssetBundleFormat, WriterRefusesBadNames) {
    engine::BundleWriter w;
    w.AddText(AssetKind::Text, "a", "x");
    EXPECT_THROW(w.AddText(AssetKind::Text, "a", "y"), BundleError);
    EXPECT_THROW(w.AddText(AssetKind::Text, "", "y"), BundleError);
    EXPECT_THROW(w.AddText(AssetKind::Text, std::string(2000, 'n'), "y"), BundleError);
    // The explicit length 3 keeps the NUL and the b. A plain literal would stop at "a" and be
    // refused as a duplicate, leaving the NUL check untested.
    EXPECT_THROW(w.AddText(AssetKind::Text, std::string("a\0b", 3), "y"), BundleError);
}

TEST(AssetBundleDamage, AnyFlippedHeaderOrIndexByteIsRefused) {
    const Bytes good = SampleBundle();
    // Header plus the index size stored at byte 12. The loop stops here because data bytes are
    // checked when an asset is read, not at open.
    std::size_t dataStart = 32 + U32At(good, 12);
    for (std::size_t at = 0; at < dataStart; ++at) {
        // Tries the lowest and the highest bit of each byte; the stored checksums themselves are
        // among the bytes flipped.
        for (std::uint8_t mask : {0x01, 0x80}) {
            Bytes bad = good;
            bad[at] ^= mask;
            EXPECT_THROW(Open(bad), BundleError) << "byte " << at << " mask " << int(mask);
        }
    }
}

TEST(AssetBundleDamage, EveryShorterFileIsRefused) {
    const Bytes good = SampleBundle();
    // Covers cuts inside the header, the index and the data. Even an empty stream must give
    // BundleError rather than StreamError.
    for (std::size_t n = 0; n < good.size(); ++n) {
        EXPECT_THROW(Open(Bytes(good.begin(), good.begin() + n)), BundleError) << n;
    }
    // One surplus byte is refused as well, since the three sizes must add up to the file's length
    // exactly.
    Bytes longer = good;
    longer.push_back(0);
    EXPECT_THROW(Open(longer), BundleError);
}

TEST(AssetBundleDamage, FlippedDataByteFailsOnlyThatAsset) {
    Bytes bytes = SampleBundle();
    // Plain auto copies the entries, which matters because the temporary bundle that owns them is
    // gone after this statement.
    auto index = Open(bytes)->Entries();
    const auto& tips = *std::find_if(index.begin(), index.end(), [](auto& e) { return e.name == "Tips"; });
    std::size_t dataStart = 32 + U32At(bytes, 12);
    // Turns the i of "first" into I. The result is still valid text, so it takes the checksum to
    // notice.
    bytes[dataStart + tips.offset + 1] ^= 0x20;

    auto bundle = Open(bytes);
    EXPECT_THROW(bundle->LoadAsset("Tips"), BundleError);
    EXPECT_THROW(bundle->ReadAssetBytes("Tips"), BundleError);
    EXPECT_TRUE(bundle->LoadAsset<engine::TextAsset>("item_org_us.tbl"));
}

// Index entries forged with valid checksums must still be checked field by field.
struct ForgedCase {
    const char* what;
    std::function<void(Bytes&)> forge;
};

// Holds no state; it ties the ForgedCase parameter to the TEST_P below.
class AssetBundleForged : public ::testing::TestWithParam<ForgedCase> {};

// Layout of the first entry of a one-asset bundle named "ab" with 3 bytes of data.
constexpr std::size_t kEntry = 32;
// Kind, reserved byte and u16 name length take 4 bytes and the name 2, so the offset field is at
// 38 and the size field at 46.
constexpr std::size_t kOffset = kEntry + 4 + 2;
constexpr std::size_t kSize = kOffset + 8;

Bytes OneAssetBundle() {
    engine::BundleWriter w;
    w.AddText(AssetKind::Text, "ab", "xyz");
    return w.Finish();
}

// Forging comes before Reseal; the other way round a stale checksum would refuse the bundle and
// the field check would go untested. The description is printed on failure because the generated
// names are just Case0, Case1 and so on.
TEST_P(AssetBundleForged, IsRefused) {
    Bytes b = OneAssetBundle();
    GetParam().forge(b);
    Reseal(b);
    EXPECT_THROW(Open(b), BundleError) << GetParam().what;
}

// The base bundle has a 26-byte index and 3 data bytes, so many values lie just past a limit: a
// data size, offset or size of 4 is one too many, and two entries of at least 25 bytes do not fit
// in 26.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetBundleForged,
    ::testing::Values(
        ForgedCase{"count beyond what the index can hold", [](Bytes& b) { PutU32At(b, 8, 1000000); }},
        ForgedCase{"count of two with one entry", [](Bytes& b) { PutU32At(b, 8, 2); }},
        ForgedCase{"count of zero leaves stray index bytes", [](Bytes& b) { PutU32At(b, 8, 0); }},
        ForgedCase{"index size beyond the file", [](Bytes& b) { PutU32At(b, 12, 0xFFFFFFF0u); }},
        ForgedCase{"data size not matching the file", [](Bytes& b) { PutU64At(b, 20, 4); }},
        ForgedCase{"unknown kind", [](Bytes& b) { b[kEntry] = 99; }},
        ForgedCase{"zero name length", [](Bytes& b) { b[kEntry + 2] = 0; }},
        ForgedCase{"name length past the index", [](Bytes& b) { b[kEntry + 2] = 200; }},
        ForgedCase{"offset past the data", [](Bytes& b) { PutU64At(b, kOffset, 4); }},
        ForgedCase{"size past the data", [](Bytes& b) { PutU64At(b, kSize, 4); }},
        ForgedCase{"offset plus size overflowing",
                   [](Bytes& b) {
                       // Offset 1 is in range by itself, but 1 plus the largest 64-bit value wraps
                       // to 0, which a check that simply added the two would let through.
                       PutU64At(b, kOffset, 1);
                       PutU64At(b, kSize, std::numeric_limits<std::uint64_t>::max());
                   }},
        ForgedCase{"unsupported version", [](Bytes& b) { b[4] = 2; }}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

// The writer refuses repeated names, so two names differing in one letter are written and the
// second is then patched to match the first.
TEST(AssetBundleDamage, DuplicateNamesAreRefused) {
    engine::BundleWriter w;
    w.AddText(AssetKind::Text, "aa", "1");
    w.AddText(AssetKind::Text, "ab", "2");
    Bytes b = w.Finish();
    // The first entry takes 4 fixed bytes, 2 for the name and 20 for offset, size and checksum, so
    // the second starts at 58 and its last letter is at 63. The assertion below stops the test if
    // the layout no longer fits this sum.
    std::size_t second = 32 + 4 + 2 + 20;
    ASSERT_EQ(b[second + 4 + 1], 'b');
    b[second + 4 + 1] = 'a';
    Reseal(b);
    EXPECT_THROW(Open(b), BundleError);
}

TEST(AssetBundleUnload, DestroyingUnloadMarksHandedOutAssets) {
    // Both rounds expect the same except for IsDestroyed, which must equal the flag passed to
    // Unload.
    for (bool destroy : {false, true}) {
        auto bundle = Open(SampleBundle());
        auto tips = bundle->LoadAsset("Tips");
        auto unit = bundle->LoadAsset("UnitController");
        bundle->Unload(destroy);
        EXPECT_TRUE(bundle->IsUnloaded());
        EXPECT_EQ(tips->IsDestroyed(), destroy);
        EXPECT_EQ(unit->IsDestroyed(), destroy);
        // Tips was loaded before, yet must throw now: an unloaded bundle may not answer from its
        // loaded objects.
        EXPECT_THROW(bundle->LoadAsset("Tips"), BundleError);
        // The index stays readable for names and scene paths.
        EXPECT_EQ(bundle->GetAllAssetNames().size(), 7u);
    }
}

TEST(AssetBundleLoadRequest, LargeIndexLoadsOverSeveralStepsWithRisingProgress) {
    engine::BundleWriter w;
    // Each entry has 24 fixed bytes plus its name, 244890 bytes in total. At 65536 bytes a slice
    // the index alone needs four reads, hence the check for more than 3 steps.
    for (int i = 0; i < 6000; ++i) {
        w.AddText(AssetKind::Text, "asset_number_" + std::to_string(i), std::to_string(i));
    }
    engine::AssetBundleLoadRequest request(std::make_unique<engine::MemoryStream>(w.Finish()));
    float last = request.Progress();
    EXPECT_EQ(last, 0.0f);
    int steps = 0;
    while (!request.IsDone()) {
        request.Step();
        ++steps;
        EXPECT_GE(request.Progress(), last);
        last = request.Progress();
        // Ends the test if the request stops advancing, instead of looping forever.
        ASSERT_LT(steps, 1000);
    }
    EXPECT_GT(steps, 3);
    EXPECT_EQ(request.Progress(), 1.0f);
    ASSERT_TRUE(request.Bundle());
    EXPECT_EQ(request.Bundle()->LoadAsset<engine::TextAsset>("asset_number_5999")->Text(), "5999");
}

TEST(AssetBundleLoadRequest, DamagedBundleEndsWithAnErrorAndNoBundle) {
    Bytes b = SampleBundle();
    // Byte 40 lies in the first entry's name, past the 32-byte header. The header stays valid, so
    // the failure has to come from the index, and the message must say so.
    b[40] ^= 1;
    engine::AssetBundleLoadRequest request(std::make_unique<engine::MemoryStream>(b));
    // Step must not throw for a damaged bundle; the failure ends the request and is kept in
    // Error().
    while (!request.IsDone()) {
        request.Step();
    }
    EXPECT_FALSE(request.Bundle());
    EXPECT_NE(request.Error().find("index"), std::string::npos) << request.Error();
}

TEST(AssetBundleStreams, FileStreamServesRandomReads) {
    // The process id keeps test processes running side by side from sharing a file.
    auto path =
        std::filesystem::temp_directory_path() / ("assets_bundle_" + std::to_string(::getpid()) + ".v");
    Bytes bytes = SampleBundle();
    // The temporary ofstream closes at the end of this statement, so the bytes are flushed before
    // FileStream measures the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    {
        // The block ends the bundle, and with it the open file, before the file is removed.
        auto bundle = AssetBundle::LoadFromStream(std::make_unique<engine::FileStream>(path));
        // Out of order on purpose: the reader seeks for each asset.
        EXPECT_EQ(bundle->LoadAsset<engine::AudioAsset>("click")->Data(), (Bytes{1, 2, 3, 4}));
        EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("Tips")->Text(), "first\nsecond\n");
    }
    std::filesystem::remove(path);
    // Braces make this a temporary; with parentheses the statement would declare a variable named
    // path.
    EXPECT_THROW(engine::FileStream{path}, engine::StreamError);
}

// Both slash styles separate folders, and the last dot of the file name starts the extension, so
// dir.v1/Zone.x.y gives Zone.x. A leading dot belongs to the name, which leaves .hidden whole.
TEST(AssetNames, SceneNameIsTheFileNameWithoutExtension) {
    struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"Assets/Scenes/Zone_21.unity", "Zone_21"},
        {"Zone_22", "Zone_22"},
        {"a\\b\\c.scene", "c"},
        {"dir.v1/Zone.x.y", "Zone.x"},
        {".hidden", ".hidden"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::SceneAsset::SceneNameOf(c.path), c.name) << c.path;
    }
}

TEST(AssetSprites, NonPngIsRefused) {
    EXPECT_THROW(engine::SpriteAsset("x", Bytes{1, 2, 3}), BundleError);
    // The header is well formed here, so it is the zero width that must be refused.
    EXPECT_THROW(engine::SpriteAsset("x", TinyPng(0, 5)), BundleError);
}

}  // namespace

namespace {

TEST(AssetTemplates, InstantiateBuildsTheRegisteredTemplateUntilDestroyed) {
    engine::Engine engine;
    engine::ScopedLogCapture capture;
    engine::Templates::Register("assets_test_unit", [](engine::GameObject& root) { root.SetName("unit"); });
    engine::BundleWriter w;
    w.AddText(AssetKind::Template, "Unit.prefab", R"({"template":"assets_test_unit"})");
    w.AddText(AssetKind::Template, "Ghost.prefab", R"({"template":"assets_test_nothing"})");
    auto units = Open(w.Finish());

    auto unit = units->LoadAsset<engine::TemplateAsset>("Unit.prefab");
    auto* made = unit->Instantiate();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "unit");
    // Loading Ghost.prefab succeeds although its template is not registered; the gap shows at
    // Instantiate, as a null result.
    EXPECT_FALSE(units->LoadAsset<engine::TemplateAsset>("Ghost.prefab")->Instantiate());

    units->Unload(true);
    // The shared pointer keeps the asset object alive after the unload, but once marked destroyed
    // it must build nothing.
    EXPECT_FALSE(unit->Instantiate());
}

}  // namespace
