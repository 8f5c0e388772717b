// The item tables read from the content the build packed, through the bundle
// loader and the content cipher, as the game reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "boot/content/ContentCipher.h"
#include "boot/content/ContentFolder.h"
#include "boot/content/NewBundleLoader.h"
#include "boot/items/ItemContentFromBundles.h"
#include "core/items/ItemsController.h"
#include "core/services/StartScreenEvents.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

namespace fs = std::filesystem;

// The packed content sits beside the test binaries: <build>/content.
fs::path PackedContent() {
    // The environment variable wins over the path worked out from the binary, so the tests can run
    // against content kept elsewhere.
    if (const char* dir = std::getenv("VC_CONTENT_DIR")) {
        return dir;
    }
    std::error_code ec;
    // The link names the running binary. For /b/bin/tests the two parent_path calls give /b, and
    // the result is /b/content. If the link cannot be read the path is empty.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path().parent_path() / "content";
}

// The stream buffer iterators copy each byte unchanged, whitespace included. A file that cannot be
// opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PackedItemTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = PackedContent();
        // Skipping inside SetUp keeps the test body from running, but TearDown still runs, so it
        // has to cope with an engine that was never created.
        if (!fs::exists(content / "cipher_pairs.bin")) {
            GTEST_SKIP() << "no packed content at " << content << " (build the vc_content target)";
        }
        // The cipher tables are shared by the whole process, so leftovers are dropped before the
        // new ones are built. Tables and folder are both in place before the loader and the items
        // controller exist.
        game::ContentCipher::Reset();
        game::ContentCipher::BuildTables(ReadRaw(content / "cipher_pairs.bin"));
        game::ContentFolder::Set(content / "packed");
        engine = std::make_unique<engine::Engine>();
        engine::GameObject::Create("loader")->AddComponent<game::NewBundleLoader>();
        items = engine::GameObject::Create("items")->AddComponent<game::ItemsController>();
        game::InstallItemContentFromBundles();
    }
    void TearDown() override {
        // The engine goes first, so its components are destroyed while the content source, the
        // folder and the cipher tables are still set.
        engine.reset();
        game::ItemsController::SetContentSource({});
        game::ContentFolder::Set({});
        game::ContentCipher::Reset();
    }

    fs::path content;
    std::unique_ptr<engine::Engine> engine;
    // Points to a component inside the engine's scene and is invalid once the engine is reset.
    game::ItemsController* items = nullptr;
};

TEST_F(PackedItemTablesTest, ItemsComposeFromThePackedTables) {
    game::StartScreenEvents::OnSampleSceneLoading().Raise();
    items->LoadAllItems();
    EXPECT_FALSE(items->_itemBases.empty());
    EXPECT_FALSE(items->itemIcons.empty());

    // The sums keep the two parts of a value apart. Items 120110007 and 120110401 share an attack
    // of 18 and add 14 and 12, which gives 32 and 30.
    struct Case {
        std::int32_t id;
        const char* name;
        std::int32_t attack, defence;
        const char* icon;
    } cases[] = {
        {120110007, "Warrior's Blade(+7)", 18 + 14, 0, "icon_sword_01"},
        {120110401, "Blade of the First Dawn", 18 + 12, 0, "icon_sword_unique"},
        {210110002, "Leather Cap(+2)", 0, 6 + 2, "icon_helmet_01"},
        {310110003, "Silver Earring(+3)", 0, 3, "icon_earring_01"},
        {389010000, "HP Potion (Small)", 0, 0, "icon_potion_hp"},
    };
    for (const auto& c : cases) {
        auto item = items->GetItem(c.id);
        ASSERT_TRUE(item) << c.id;
        EXPECT_EQ(item->Name, c.name);
        EXPECT_EQ(item->Attack, c.attack) << c.name;
        EXPECT_EQ(item->Defence, c.defence) << c.name;
        ASSERT_TRUE(item->Icon) << c.name;
        EXPECT_EQ(item->Icon->name(), c.icon);
    }
    EXPECT_TRUE(items->GetItem(389010000)->IsPotion());
    EXPECT_TRUE(items->GetItem(379159000)->IsAccessoryScroll());
    EXPECT_EQ(items->GetItem(120110000)->GetSellPrice(false), 1200);
    // An id that matches no item gives an empty result, which the caller has to test before use.
    EXPECT_FALSE(items->GetItem(120110010)) << "no extension 10 in the sword group";
    EXPECT_FALSE(items->GetItem(0));

    auto cap = items->GetItem(210110002);
    ASSERT_TRUE(cap->SetItemData);
    EXPECT_EQ(cap->SetItemData->SetName, "Leather Set");
}

// LoadAllItems is not called here, so the pack has to install without the tables having been
// loaded first.
TEST_F(PackedItemTablesTest, DefaultItemPackInstalls) {
    EXPECT_TRUE(items->LoadStoredItemPack());
}

}  // namespace
