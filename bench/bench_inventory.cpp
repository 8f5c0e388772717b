// The bag's cost: one slot update from the server followed by a redraw of every slot widget of
// the open bag (each looks its item up and draws icon, count, grade and marks), and the frame that
// shows it, beside one idle frame of the same screen (a step and its draw list).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "core/items/ItemsController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Screen.h"
#include "engine/ui/draw/DrawListBuilder.h"
#include "engine/ui/events/EventSystem.h"
#include "items/inventory/InventoryLayout.h"
#include "items/inventory/UIInventoryController.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"

namespace {

struct BagScreen {
    BagScreen() {
        engine::ui::Screen::SetSize(1920, 1080);
        // Forty-nine kinds of item, one in every slot: swords, stacks and stacks counted by durability.
        nlohmann::json bases = nlohmann::json::array();
        for (int i = 0; i < 49; ++i) {
            const int kind = i % 3 == 0 ? 21 : i % 3 == 1 ? 0 : 255;
            bases.push_back({{"ItemID", 100000000 + i * 1000},
                             {"ExtID", 1},
                             {"Name", "Item " + std::to_string(i)},
                             {"Kind", kind},
                             {"IsCountable", kind == 0},
                             {"Attack", 10}});
        }
        const nlohmann::json exts =
            nlohmann::json::array({{{"ExtGroupID", 1}, {"ExtID", 0}, {"ItemType", 5}}});
        game::ItemsController::SetContentSource(game::ItemContentSource{
            [bases, exts](const std::string&,
                          const std::string& asset) -> std::shared_ptr<engine::TextAsset> {
                const std::string text = asset == game::ItemsController::kBaseTable  ? bases.dump()
                                         : asset == game::ItemsController::kExtTable ? exts.dump()
                                                                                     : "[]";
                return std::make_shared<engine::TextAsset>(engine::AssetKind::Table, asset, text);
            },
            [](const std::string&) {
                return std::optional<std::vector<std::shared_ptr<engine::SpriteAsset>>>{};
            }});
        engine::GameObject::Create("Items")->AddComponent<game::ItemsController>()->LoadAllItems();
        engine::GameObject* root = engine::GameObject::Create("GameInterface");
        {
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*root, 10);
            bag = game::BuildInventory(*root).inventory;
        }
        std::vector<game::UserItemData> items(50);
        for (int i = 0; i < 49; ++i) {
            items[static_cast<std::size_t>(i)].ItemID = 100000000 + i * 1000;
            items[static_cast<std::size_t>(i)].Count = static_cast<int32_t>(1 + i * 700);
            items[static_cast<std::size_t>(i)].Durability = static_cast<int16_t>(i * 10);
        }
        bag->SetUserItems(items);
        bag->gameObject().GetComponent<game::UIWindow>()->Open();
        Frame();
    }
    ~BagScreen() { game::ItemsController::SetContentSource({}); }

    void Frame() {
        engine.Step(0.016f);
        engine::ui::DrawList list = engine::ui::BuildDrawList();
        benchmark::DoNotOptimize(list.commands.data());
    }

    engine::Engine engine;
    engine::ui::EventSystem events{engine};
    game::UIInventoryController* bag = nullptr;
};

void BM_BagRedrawAfterSlotUpdate(benchmark::State& state) {
    BagScreen screen;
    int16_t count = 1;
    for (auto _ : state) {
        vnet::PacketWriter w(vnet::Packets::INVENTORY_SLOT_UPDATE);
        w.WriteInt(16);
        w.WriteInt(100000000 + 1000);
        w.WriteShort(count = static_cast<int16_t>(count % 30000 + 1));
        w.WriteShort(0);
        w.WriteByte(0);
        w.WriteInt(0);
        w.WriteULong(0);
        vnet::PacketReader r(w.ToArray(), true);
        screen.bag->ReceivedItemSlotUpdate(r);
        screen.bag->RefreshAllSlots();
        screen.Frame();
    }
}
BENCHMARK(BM_BagRedrawAfterSlotUpdate)->Unit(benchmark::kMicrosecond);

// The limit beside it: one frame of the same screen with nothing arriving.
void BM_BagIdleFrame(benchmark::State& state) {
    BagScreen screen;
    for (auto _ : state) {
        screen.Frame();
    }
}
BENCHMARK(BM_BagIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
