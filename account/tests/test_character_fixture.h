// A small world for the character screens: a fresh engine and data folder,
// the four windows built by their layout builders under one canvas, a game
// client controller, a local player, a recording zone loader and helpers to
// read message boxes and to talk to the in-process game server.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "account/character/CharacterLayouts.h"
#include "account/character/CharacterScreens.h"
#include "account/character/ScreenScene.h"
#include "account/character/UICharacterCreateController.h"
#include "account/character/UICharacterSelectController.h"
#include "account/character/UINationChangeController.h"
#include "account/character/UINationSelectController.h"
#include "account/character/ZoneEntry.h"
#include "account/login/UILoginController.h"
#include "account/tests/FakeLocalPlayer.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/Templates.h"
#include "engine/testing/FramePump.h"
#include "engine/testing/FreshWorldTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "net/socket/CClient.h"
#include "netclient/GameClientController.h"
#include "netclient/ReceiveTargets.h"
#include "testserver/TestServer.h"

namespace game::testing::characters {

// Zone loads as data: what was asked for, and a way to finish it.
class RecordingZoneEntry : public ZoneEntry {
public:
    // Sets up the character windows with their scenes built in code and their zone loads only
    // recorded, and gives tests two ways to reach them. Handmade packets go from a PacketWriter
    // through Reader into Handle, with no socket. Live tests call StartServer, then Login, then
    // PumpUntil for the effect they wait for, and read the server's record with Sent. Network
    // waits step frames of zero length while Advance moves the clocks, so waiting for a packet
    // never runs a fade forward. SetUp replaces process-wide hooks and values, and TearDown takes
    // out the zone loader and restores the encryption switch.
    std::vector<int32_t> loads;
    int cancels = 0;
    // Holds the callback of the latest load and is empty after Finish or Cancel. A second load
    // replaces it without calling the first.
    std::function<void()> pending;

    void LoadScene(int32_t zoneId, std::function<void()> onLoaded) override {
        loads.push_back(zoneId);
        pending = std::move(onLoaded);
    }
    void Cancel() override {
        // Counted even when no load is pending, so a test sees the call itself.
        ++cancels;
        pending = nullptr;
    }
    void Finish() {
        // The callback is moved out and pending cleared before it runs, so a callback that starts
        // another load keeps its new entry. After Cancel there is nothing to call and Finish does
        // nothing.
        auto done = std::move(pending);
        pending = nullptr;
        if (done) {
            done();
        }
    }
};

// One slot record as the game server writes it.
struct SlotRecord {
    // An id of 0 marks an empty slot, which is what a default record is.
    int32_t id = 0;
    std::string name;
    uint8_t cls = 0;
    uint8_t race = 0;
    uint8_t level = 0;
    std::vector<int32_t> items;
};

// The field order is the wire order. An empty slot ends after the level byte; the equipment count
// and items follow only for a positive id.
inline void WriteSlot(vnet::PacketWriter& w, const SlotRecord& s) {
    w.WriteInt(s.id);
    w.WriteString(s.name);
    w.WriteByte(s.cls);
    w.WriteByte(s.race);
    w.WriteByte(s.level);
    if (s.id > 0) {
        // The count travels in one byte, so a record can carry at most 255 items.
        w.WriteByte(static_cast<uint8_t>(s.items.size()));
        for (int32_t item : s.items) {
            // Only the item id comes from the record; the five values after it are fixed filler.
            w.WriteInt(item);
            w.WriteShort(1);
            w.WriteShort(100);
            w.WriteByte(0);
            w.WriteInt(0);
            w.WriteULong(0);
        }
    }
}

// Takes the bytes written so far, so finish writing before calling this.
inline vnet::PacketReader Reader(vnet::PacketWriter& w) {
    return vnet::PacketReader(w.ToArray(), true);
}

// Eight slots; the missing ones are empty.
inline vnet::PacketReader SlotList(std::vector<SlotRecord> slots) {
    // Padding uses default records with id 0: one given record is followed by seven empty slots. A
    // longer list would be cut to the slot count.
    slots.resize(UICharacterSelectController::kSlotCount);
    vnet::PacketWriter w(vnet::Packets::CHARACTER_SELECT_INFOS);
    for (const auto& s : slots) {
        WriteSlot(w, s);
    }
    return Reader(w);
}

// Values are written from left to right, and their C++ types select the WriteObject call, so
// callers spell out types such as int32_t{1}. With no values the packet is the opcode alone.
template <class... V>
vnet::PacketReader Payload(uint16_t opcode, const V&... values) {
    vnet::PacketWriter w(opcode);
    (w.WriteObject(values), ...);
    return Reader(w);
}

class CharacterTest : public engine::testing::FreshWorldTest {
protected:
    void SetUp() override {
        FreshWorldTest::SetUp();
        // Removes any skin hook set earlier in the process, so none runs when these tests spawn a
        // model.
        UICharacterSelectSceneController::UpdateSkins = nullptr;
        UINationSelectController::bNation = 1;
        // The switch is shared by the whole process; its old value is kept for TearDown.
        savedCrypt_ = vnet::CClient::CryptActive.load();
        vnet::CClient::CryptActive = true;
        // Installed before the windows are built, so a scene asked for at any later point is
        // recorded. The select bundle gets the select scene and any other bundle the create scene.
        ScreenScene::SpawnFrom = [this](const std::string& bundle, const std::string& asset,
                                        engine::GameObject* parent) {
            scenesAsked.push_back(bundle + "/" + asset);
            return engine::Templates::Instantiate(bundle == UICharacterSelectController::kSceneBundle
                                                      ? &BuildCharacterSelectScene
                                                      : &BuildCharacterCreateScene,
                                                  parent, asset);
        };

        canvas = engine::GameObject::Create("Screens");
        canvas->AddComponent<engine::ui::Canvas>();
        BuildCharacterScreens(*canvas);
        screens = CharacterScreens::instance();
        // Zone loads through ZoneEntry now reach the recorder instead of a real loader.
        ZoneEntry::Set(&zones);
        select = UICharacterSelectController::instance();
        create = UICharacterCreateController::instance();
        nationSelect = UINationSelectController::instance();
        nationChange = UINationChangeController::instance();
        game = engine::GameObject::Create("game")->AddComponent<GameClientController>();
        me = engine::GameObject::Create("me")->AddComponent<FakeLocalPlayer>();
        // The player starts hidden; FakeLocalPlayer switches itself on when GAME_START answers 1.
        me->gameObject().SetActive(false);
    }

    // The client disconnects before the server goes away. The null check covers a SetUp that
    // stopped before game was created.
    void TearDown() override {
        if (game != nullptr) {
            game->Disconnect();
        }
        server.reset();
        // zones is a member of this fixture, so the global pointer to it must be cleared before
        // the fixture is destroyed.
        ZoneEntry::Set(nullptr);
        UINationSelectController::bNation = 0;
        vnet::CClient::CryptActive = savedCrypt_;
        FreshWorldTest::TearDown();
    }

    void ShowSelect() {
        select->gameObject().SetActive(true);
        engine.Step(0.02f);
    }

    // Taking the reader by value lets callers pass the temporary from Payload or SlotList straight
    // in.
    void Handle(vnet::PacketReader reader) { game->HandlePacket(reader); }

    // --- message boxes ---
    std::vector<UIMessageBox*> OpenBoxes() const {
        std::vector<UIMessageBox*> out;
        for (UIMessageBox* box : engine.FindObjectsOfType<UIMessageBox>(false)) {
            // A box that is already closing counts as gone, even while its object still exists.
            if (!box->isClosing()) {
                out.push_back(box);
            }
        }
        return out;
    }
    // The title must match in full: "Nation Select" does not find "Nation Select - HUMAN".
    UIMessageBox* BoxTitled(const std::string& title) const {
        for (UIMessageBox* box : OpenBoxes()) {
            if (box->_txtTittle && box->_txtTittle->text() == title) {
                return box;
            }
        }
        return nullptr;
    }
    // Gives a marker text for a missing box, so a text comparison fails readably instead of
    // reading through null.
    static std::string MessageOf(const UIMessageBox* box) {
        return box != nullptr && box->_txtMessage ? box->_txtMessage->text() : std::string("<no box>");
    }

    // --- the in-process game server ---
    void StartServer(const std::string& scenario) {
        testserver::TestServerOptions options;
        testserver::TcpRoleOptions role;
        role.name = "game";
        role.scenarioFiles = {std::filesystem::path(VC_SOURCE_DIR) / "testserver" / "scenarios" / scenario};
        options.roles.push_back(std::move(role));
        options.out = [](const std::string&) {};
        server = std::make_unique<testserver::TestServer>(std::move(options));
        server->Start();
        std::vector<bool> results;
        // The port is read after Start. The check below follows without any frames, so Connect has
        // to answer exactly once before it returns; the callback may therefore refer to the local
        // vector.
        game->Connect("127.0.0.1", server->Port("game"), [&](bool ok) { results.push_back(ok); });
        ASSERT_EQ(results, (std::vector<bool>{true}));
    }
    void Login() {
        GameClientController::Send(vnet::Packets::LOGIN, std::string("key"), std::string("1.0.0"));
    }

    // Steps frames without moving the clocks until the condition holds or
    // the wall-clock cap passes: network waits never stand in for game time.
    bool PumpUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds cap = std::chrono::seconds(10)) {
        return ::engine::testing::PumpUntil(engine, condition, 0.0f, cap);
    }
    // Advances both clocks by `seconds` in frames of `frame`.
    void Advance(float seconds, float frame = 0.05f) { ::engine::testing::Advance(engine, seconds, frame); }

    // Payloads the server got with this opcode, as readers after the opcode.
    std::vector<vnet::PacketReader> Sent(uint16_t opcode) const {
        // Needs StartServer first. Packets come in the order received, and each call returns fresh
        // readers. A request still on its way is not listed, so tests first wait for an effect of
        // its answer.
        std::vector<vnet::PacketReader> out;
        for (const auto& p : server->Received("game")) {
            if (p.opcode == opcode) {
                vnet::PacketReader r(p.payload, true);
                out.push_back(r);
            }
        }
        return out;
    }

    RecordingZoneEntry zones;
    // Grows with each scene request as "bundle/asset"; back() is the latest one.
    std::vector<std::string> scenesAsked;
    // The pointers below refer to objects living in the engine's world; the fixture does not
    // delete them.
    engine::GameObject* canvas = nullptr;
    CharacterScreens* screens = nullptr;
    UICharacterSelectController* select = nullptr;
    UICharacterCreateController* create = nullptr;
    UINationSelectController* nationSelect = nullptr;
    UINationChangeController* nationChange = nullptr;
    GameClientController* game = nullptr;
    FakeLocalPlayer* me = nullptr;
    // Null until StartServer, so tests that only use Handle must not call Sent.
    std::unique_ptr<testserver::TestServer> server;

private:
    bool savedCrypt_ = false;
};

}  // namespace game::testing::characters
