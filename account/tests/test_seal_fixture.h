// The seal, information and unseal windows (and the gender change window)
// under one canvas, a game client controller, a local player, the information
// bar, and helpers to talk to the in-process game server and to operate the
// windows through the real event path.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "account/character/gender/GenderChangeLayout.h"
#include "account/character/gender/UIGenderChangeController.h"
#include "account/character/seal/CharacterSealLayouts.h"
#include "account/character/seal/UICharacterSealController.h"
#include "account/character/seal/UICharacterSealInfo.h"
#include "account/character/seal/UICharacterUnSealController.h"
#include "account/tests/FakeLocalPlayer.h"
#include "core/testing/RecordedSystemLines.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/testing/FramePump.h"
#include "engine/testing/FreshWorldTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/UiDriver.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "net/socket/CClient.h"
#include "netclient/GameClientController.h"
#include "testserver/TestServer.h"

namespace game::testing {

// The name colours expected in the seal list: green for a character that can be chosen, red for a
// disabled one.
inline const engine::Color kGreen{0.f, 1.f, 0.f, 1.f};
inline const engine::Color kRed{1.f, 0.f, 0.f, 1.f};

// Tests work in a fixed order: SetUp builds the windows and the game controller, StartServer
// connects that controller to the in-process server, Tap presses controls, and WaitSent or
// PumpUntil steps frames until the result shows. Sent then decodes what the server recorded.
// Receive is the shortcut without a server: it hands a packet straight to the controller.
class SealTest : public engine::testing::FreshWorldTest {
protected:
    void SetUp() override {
        FreshWorldTest::SetUp();
        // CryptActive is static and outlives the test, so its value is kept here and put back in
        // TearDown.
        savedCrypt_ = vnet::CClient::CryptActive.load();
        vnet::CClient::CryptActive = true;

        canvas = engine::GameObject::Create("Screens");
        canvas->AddComponent<engine::ui::Canvas>();
        // The windows are built before the instance() lookups below, which are meant to find
        // exactly these.
        BuildCharacterSealScreens(*canvas);
        BuildGenderChangeScreen(*canvas);
        seal = UICharacterSealController::instance();
        info = UICharacterSealInfo::instance();
        unseal = UICharacterUnSealController::instance();
        gender = UIGenderChangeController::instance();
        game = engine::GameObject::Create("game")->AddComponent<GameClientController>();
        me = engine::GameObject::Create("me")->AddComponent<FakeLocalPlayer>();
        // A frame of zero length lets the engine process the new objects without moving game time.
        engine.Step(0.f);
    }

    void TearDown() override {
        // Still null if SetUp stopped before creating the controller. The client disconnects
        // before the server it talks to is destroyed.
        if (game != nullptr) {
            game->Disconnect();
        }
        // Does nothing for tests that never called StartServer. The flag is restored only after
        // both ends are closed, so no open connection sees it change.
        server.reset();
        vnet::CClient::CryptActive = savedCrypt_;
        FreshWorldTest::TearDown();
    }

    // A CHARACTER_SEAL payload from the server, through the game connection's dispatch.
    template <class... V>
    void Receive(vnet::CHARACTER_SEAL_OPCODES sub, const V&... values) {
        // The sub-opcode goes first as a 32-bit integer, then the values in argument order. With
        // no values the body is the sub-opcode alone.
        vnet::PacketWriter w(vnet::Packets::CHARACTER_SEAL);
        w.WriteInt(static_cast<int32_t>(sub));
        (w.WriteObject(values), ...);
        vnet::PacketReader reader(w.ToArray(), true);
        game->HandlePacket(reader);
    }
    // For a packet the caller has written itself, whatever its opcode or body.
    void Receive(vnet::PacketWriter& w) {
        vnet::PacketReader reader(w.ToArray(), true);
        game->HandlePacket(reader);
    }

    // The scenario is a file name inside testserver/scenarios. A failed ASSERT in here leaves only
    // this helper, not the calling test.
    void StartServer(const std::string& scenario) {
        testserver::TestServerOptions options;
        testserver::TcpRoleOptions role;
        role.name = "game";
        role.scenarioFiles = {std::filesystem::path(VC_SOURCE_DIR) / "testserver" / "scenarios" / scenario};
        options.roles.push_back(std::move(role));
        // An empty handler drops the server's own output.
        options.out = [](const std::string&) {};
        server = std::make_unique<testserver::TestServer>(std::move(options));
        server->Start();
        std::vector<bool> results;
        // No frame is stepped between this call and the check, so Connect has to report its result
        // before it returns, and exactly once.
        game->Connect("127.0.0.1", server->Port("game"), [&](bool ok) { results.push_back(ok); });
        ASSERT_EQ(results, (std::vector<bool>{true}));
    }

    // Steps frames without moving the clocks until the condition holds or the wall-clock cap passes.
    bool PumpUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds cap = std::chrono::seconds(10)) {
        // The qualified name reaches the free function; a plain PumpUntil would find this member
        // instead. Because game time stands still here, anything that runs on a timer needs
        // Advance.
        return ::engine::testing::PumpUntil(engine, condition, 0.0f, cap);
    }
    // Moves game time in small frames: 0.5 seconds at the default length is about ten frames.
    void Advance(float seconds, float frame = 0.05f) { ::engine::testing::Advance(engine, seconds, frame); }

    // Payloads the server got with this opcode (and sub-opcode, when given), as readers after the opcode.
    std::vector<vnet::PacketReader> Sent(uint16_t opcode, std::optional<int32_t> sub = std::nullopt) const {
        // StartServer must have run, since the server is dereferenced here. With or without a
        // sub-opcode filter, the returned readers still stand before the sub-opcode, so callers
        // read one integer before the fields.
        std::vector<vnet::PacketReader> out;
        for (const auto& p : server->Received("game")) {
            if (p.opcode != opcode) {
                continue;
            }
            vnet::PacketReader r(p.payload, true);
            if (sub) {
                // A second reader does the check so that r keeps its position. A payload with
                // fewer than four bytes left cannot hold a sub-opcode and is skipped.
                vnet::PacketReader probe(p.payload, true);
                if (probe.Remaining() < 4 || probe.ReadInt() != *sub) {
                    continue;
                }
            }
            out.push_back(r);
        }
        return out;
    }
    std::size_t SentCount(uint16_t opcode, std::optional<int32_t> sub = std::nullopt) const {
        return Sent(opcode, sub).size();
    }
    // Waits for the n-th payload of the opcode and sub-opcode to reach the server.
    bool WaitSent(uint16_t opcode, int32_t sub, std::size_t n = 1) {
        // The count runs from the server's start, so waiting for a second packet of the same kind
        // takes n = 2.
        return PumpUntil([&] { return SentCount(opcode, sub) >= n; });
    }

    std::vector<UIMessageBox*> OpenBoxes() const {
        std::vector<UIMessageBox*> out;
        for (UIMessageBox* box : engine.FindObjectsOfType<UIMessageBox>(false)) {
            // A closing box can still be found in the scene, but it no longer counts as open.
            if (!box->isClosing()) {
                out.push_back(box);
            }
        }
        return out;
    }

    void Tap(const engine::GameObject& object) {
        // A hidden or covered control fails here by name, so a test cannot press something a
        // player could not.
        ASSERT_TRUE(driver.IsReachable(object)) << object.name();
        driver.Click(object);
        engine.Step(0.02f);
    }
    template <class T>
    void Tap(const engine::Handle<T>& control) {
        ASSERT_NE(control.get(), nullptr);
        Tap(control->gameObject());
    }

    bool Shown(const engine::Handle<engine::GameObject>& object) const {
        // Unlike activeSelf, this is also false when a parent is switched off.
        return object.get() != nullptr && object->activeInHierarchy();
    }
    UICharacterSealCharacterLine& SealLine(std::size_t i) const {
        // at() throws for an index past the last line.
        return *seal->_characterSealCharacterLines.at(i).get();
    }
    UICharacterUnSealCharacterLine& SlotLine(std::size_t i) const {
        return *unseal->_characterLines.at(i).get();
    }

    // Members are initialised in declaration order, and the driver needs a finished event system,
    // so these two must stay in this order.
    engine::ui::EventSystem eventSystem{engine};
    engine::ui::UiDriver driver{eventSystem};
    engine::GameObject* canvas = nullptr;
    UICharacterSealController* seal = nullptr;
    UICharacterSealInfo* info = nullptr;
    UICharacterUnSealController* unseal = nullptr;
    UIGenderChangeController* gender = nullptr;
    RecordedInfoBar recordedInfoBar;
    RecordedInfoBar* infoBar = &recordedInfoBar;
    GameClientController* game = nullptr;
    FakeLocalPlayer* me = nullptr;
    // Null until StartServer; Sent, SentCount and WaitSent depend on it.
    std::unique_ptr<testserver::TestServer> server;

private:
    bool savedCrypt_ = false;
};

}  // namespace game::testing
