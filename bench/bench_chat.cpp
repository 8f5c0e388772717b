// The chat area's cost: 10,000 chat lines from other players appended with
// the bar open (each read from its payload, escaped, kept in the histories
// and written into the ring of lines; the engine steps a frame every 100
// lines), beside one idle frame of the same screen (a step and its draw
// list). The memory a full history holds is reported with it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/draw/DrawListBuilder.h"
#include "engine/ui/events/EventSystem.h"
#include "hud/panels/ChatArea.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "social/chat/UIChatBarController.h"

namespace {

using vnet::ChatNormalOpcodes;

struct ChatScreen {
    ChatScreen() {
        engine::ui::Screen::SetSize(1920, 1080);
        engine::GameObject* canvas = engine::GameObject::Create("GameInterface");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        engine::Templates::Instantiate(&game::BuildChatArea, canvas, "ChatArea");
        engine.Step(0.016f);
        chat = game::UIChatBarController::instance();
    }

    // A 150-unit line on one of the four tabs' channels, as the server sends it; `fill` makes it longer.
    static vnet::PacketReader Line(int i, std::size_t fill = 134) {
        vnet::PacketWriter w(vnet::Packets::CHAT_NORMAL);
        w.WriteInt(i % 4);
        w.WriteString("line " + std::to_string(i) + " <b>" + std::string(fill, 'x') + "</b>");
        w.WriteString("Player" + std::to_string(i % 37));
        w.WriteInt(1000 + i % 37);
        w.WriteByte(1);
        return vnet::PacketReader(w.ToArray(), true);
    }

    void Frame() {
        engine.Step(0.016f);
        engine::ui::DrawList list = engine::ui::BuildDrawList();
        benchmark::DoNotOptimize(list.commands.data());
    }

    // Bytes the histories hold: the entries and the text they own.
    std::size_t HistoryBytes() const {
        auto bytes = [](const std::deque<game::ChatHistoryEntry>& list) {
            std::size_t sum = 0;
            for (const auto& e : list) {
                sum += sizeof(e) + e.text.capacity() + e.senderName.capacity();
            }
            return sum;
        };
        std::size_t total = bytes(chat->allHistory);
        for (const auto& [channel, list] : chat->channelHistory) {
            total += bytes(list);
        }
        return total;
    }

    std::size_t HistoryEntries() const {
        std::size_t n = chat->allHistory.size();
        for (const auto& [channel, list] : chat->channelHistory) {
            n += list.size();
        }
        return n;
    }

    engine::Engine engine;
    engine::ui::EventSystem events{engine};
    game::UIChatBarController* chat = nullptr;
};

void BM_ChatAppend10000Lines(benchmark::State& state) {
    ChatScreen screen;
    std::vector<vnet::PacketReader> lines;
    for (int i = 0; i < 10000; ++i) {
        lines.push_back(ChatScreen::Line(i));
    }
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            vnet::PacketReader r = lines[static_cast<std::size_t>(i)];
            screen.chat->ReceivedChatNormal(r);
            if (i % 100 == 99) {
                screen.Frame();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.counters["history_bytes"] = static_cast<double>(screen.HistoryBytes());
    state.counters["history_entries"] = static_cast<double>(screen.HistoryEntries());
}
BENCHMARK(BM_ChatAppend10000Lines)->Unit(benchmark::kMillisecond);

// The limit beside it: one frame of the same screen with nothing arriving.
void BM_ChatScreenIdleFrame(benchmark::State& state) {
    ChatScreen screen;
    for (int i = 0; i < 60; ++i) {
        vnet::PacketReader r = ChatScreen::Line(i);
        screen.chat->ReceivedChatNormal(r);
    }
    screen.Frame();
    for (auto _ : state) {
        screen.Frame();
    }
}
BENCHMARK(BM_ChatScreenIdleFrame)->Unit(benchmark::kMicrosecond);

// The most a full history can hold: every list full of the longest lines a payload can carry.
void BM_ChatFullHistoryOfLongestLines(benchmark::State& state) {
    for (auto _ : state) {
        ChatScreen screen;
        for (int i = 0; i < 200; ++i) {
            vnet::PacketReader r = ChatScreen::Line(i, 32000);
            screen.chat->ReceivedChatNormal(r);
        }
        state.counters["history_bytes"] = static_cast<double>(screen.HistoryBytes());
        state.counters["history_entries"] = static_cast<double>(screen.HistoryEntries());
    }
}
BENCHMARK(BM_ChatFullHistoryOfLongestLines)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
