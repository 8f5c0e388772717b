// A game screen for the chat tests: a fresh engine with its own settings
// folder, a canvas, the game connection (optionally to the local game server,
// which records what the client sends) and helpers to hand it payloads.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/testing/FramePump.h"
#include "engine/testing/TempDataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/UiDriver.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/socket/CClient.h"
#include "netclient/GameClientController.h"
#include "netclient/ReceiveTargets.h"
#include "testserver/TestServer.h"

namespace game::testing {

class SocialTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataFolder_ = std::make_unique<engine::testing::TempDataFolder>("social-tests");
        savedCrypt_ = vnet::CClient::CryptActive.load();
        vnet::CClient::CryptActive = true;
        engine::ui::Screen::SetSize(1920.f, 1080.f);
        canvas = engine::GameObject::Create("GameCanvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        game = engine::GameObject::Create("game")->AddComponent<GameClientController>();
    }

    void TearDown() override {
        if (game != nullptr) {
            game->Disconnect();
        }
        server.reset();
        vnet::CClient::CryptActive = savedCrypt_;
        dataFolder_.reset();
    }

    // Connects the game connection to a local game server playing the scenario text and then the
    // named files of testserver/scenarios.
    void StartServer(const std::string& scenarioJson = "{}", const std::vector<std::string>& files = {}) {
        testserver::TestServerOptions options;
        testserver::TcpRoleOptions role;
        role.name = "game";
        role.scenario = testserver::Scenario::Parse(scenarioJson, "test");
        for (const std::string& file : files) {
            role.scenarioFiles.push_back(std::filesystem::path(VC_SOURCE_DIR) / "testserver" / "scenarios" /
                                         file);
        }
        options.roles.push_back(std::move(role));
        options.out = [](const std::string&) {};
        server = std::make_unique<testserver::TestServer>(std::move(options));
        server->Start();
        std::vector<bool> results;
        game->Connect("127.0.0.1", server->Port("game"), [&](bool ok) { results.push_back(ok); });
        ASSERT_EQ(results, (std::vector<bool>{true}));
    }

    // A payload from the game server, through the game connection's dispatch.
    template <class... V>
    void Receive(uint16_t opcode, const V&... values) {
        vnet::PacketWriter w(opcode);
        (w.WriteObject(values), ...);
        vnet::PacketReader reader(w.ToArray(), true);
        game->HandlePacket(reader);
    }

    bool PumpUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds cap = std::chrono::seconds(10)) {
        return ::engine::testing::PumpUntil(engine, condition, 0.0f, cap);
    }
    void Advance(float seconds, float frame = 0.05f) { ::engine::testing::Advance(engine, seconds, frame); }

    // Payloads the server got with this opcode (and first int32, when given), as readers after the opcode.
    std::vector<vnet::PacketReader> Sent(uint16_t opcode, std::optional<int32_t> first = std::nullopt) const {
        std::vector<vnet::PacketReader> out;
        if (!server) {
            return out;
        }
        for (const auto& p : server->Received("game")) {
            vnet::PacketReader probe(p.payload, true);
            if (p.opcode != opcode || (first && (probe.Remaining() < 4 || probe.ReadInt() != *first))) {
                continue;
            }
            out.emplace_back(p.payload, true);
        }
        return out;
    }
    bool WaitSent(uint16_t opcode, std::size_t n = 1) {
        return PumpUntil([&] { return Sent(opcode).size() >= n; });
    }

    engine::Engine engine;
    engine::ui::EventSystem events{engine};
    engine::ui::UiDriver driver{events};
    engine::GameObject* canvas = nullptr;
    GameClientController* game = nullptr;
    std::unique_ptr<testserver::TestServer> server;

private:
    std::unique_ptr<engine::testing::TempDataFolder> dataFolder_;
    bool savedCrypt_ = false;
};

}  // namespace game::testing
