// The world fixture with the local player in the game: its walker's collider, the movement stick
// on a canvas, a main camera looking along +z, every payload the world sends recorded, and a
// writer of the own-info packet.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/CharacterController.h"
#include "world/camera/Joystick.h"
#include "world/support/GameSend.h"
#include "world/tests/WorldFixture.h"
#include "world/units/LocalPlayerServices.h"

namespace game::testing {

// A copy of one payload taken by the GameSend tap, usable after the writer that produced it is
// gone.
struct SentPayload {
    uint16_t opcode = 0;
    std::vector<uint8_t> bytes;  // with the opcode
    // The flag tells the reader that the bytes start with the opcode, so the first read yields the
    // first value after it.
    vnet::PacketReader Reader() const { return vnet::PacketReader(bytes, true); }
};

// MYINFO after the opcode.
struct MyInfoRecord {
    // Matches the SocketID that LocalPlayerTest gives its player.
    int32_t socketId = 7;
    PlayerInfo info;
    // This list and the three below are written without a count, so changing the length of one
    // shifts every field after it. The values differ from field to field, which makes a swapped
    // read visible.
    std::vector<int32_t> ints = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113};
    int16_t freeStatPoints = 12;
    std::vector<uint8_t> stats = {21, 22, 23, 24, 25};
    std::vector<int16_t> bonusStats = {31, 32, 33, 34, 35};
    uint8_t freeSkillPoints = 4;
    std::vector<uint8_t> skillPoints = {41, 42, 43, 44};
    int64_t exp = 5000;
    int64_t maxExp = 9000;
    // Item ids by slot; the count written is items.size() unless `itemCount` says otherwise.
    std::vector<int32_t> items;
    // Set this to make the count disagree with the records: with itemCount 3 and one entry in
    // items, the packet announces three and carries one.
    int32_t itemCount = -1;
    int32_t magicBag = 0;
    int32_t vipHouse = 0;
    int16_t genieTime = 30;
    bool expLock = true;

    // Writes the fields in packet order, with the player record embedded after the socket id. The
    // order here is the layout under test, so members may be reordered but these lines may not.
    void Write(vnet::PacketWriter& w) const {
        w.WriteInt(0);
        w.WriteInt(socketId);
        info.Write(w);
        for (int32_t v : ints) {
            w.WriteInt(v);
        }
        w.WriteShort(freeStatPoints);
        for (uint8_t v : stats) {
            w.WriteByte(v);
        }
        for (int16_t v : bonusStats) {
            w.WriteShort(v);
        }
        w.WriteByte(freeSkillPoints);
        for (uint8_t v : skillPoints) {
            w.WriteByte(v);
        }
        w.WriteLong(exp);
        w.WriteLong(maxExp);
        w.WriteInt(itemCount >= 0 ? itemCount : static_cast<int32_t>(items.size()));
        // Only the id varies between item records; the five values after it are fixed.
        for (int32_t id : items) {
            w.WriteInt(id);
            w.WriteShort(1);
            w.WriteShort(0);
            w.WriteByte(0);
            w.WriteInt(0);
            w.WriteULong(0);
        }
        w.WriteInt(magicBag);
        w.WriteInt(vipHouse);
        w.WriteShort(genieTime);
        w.WriteBool(expLock);
    }
};

// Adds a playable local player to the small zone and records what the world sends. A test drives
// it through MyInfo, FieldChanged or the input classes, steps the engine, then looks at me or at
// Sent.
class LocalPlayerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Services and input are static state, cleared here so that nothing from an earlier test
        // reaches the player built below.
        LocalPlayerServices::Clear();
        engine::Input::Reset();
        // The tap is static and captures this fixture, so TearDown has to remove it before the
        // fixture dies. It is set before any object exists, which keeps start-up sends off the
        // real connection too.
        GameSend::Tap = [this](vnet::PacketWriter& w) { sent.push_back({w.Opcode(), w.ToArray()}); };
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();

        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* stickObject = engine::GameObject::Create("Stick", canvas);
        auto* rect = stickObject->AddComponent<engine::ui::RectTransform>();
        rect->SetSizeDelta({200, 200});
        stickObject->AddComponent<engine::ui::Image>();
        stick = stickObject->AddComponent<Joystick>();
        // The stick's own 200 by 200 rectangle doubles as its background.
        stick->background = rect;

        engine::GameObject* body = engine::GameObject::Create("me");
        body->SetLayer(WorldLayers::LocalPlayer);
        walker = body->AddComponent<engine::CharacterController>();
        walker->collisionMask = WorldLayers::ObstaclesWithUnitsMask;
        me = body->AddComponent<MainPlayer>();
        me->SocketID = 7;
        // The player's references are wired by hand before the first step, so they are in place
        // when its first frame runs.
        me->_characterController = walker;
        me->_joystick = stick;
        me->_layerFingerInput = WorldLayers::TapMask;
        me->_moveObstacleLayers = WorldLayers::ObstaclesWithoutUnitsMask;
        me->iCurrentHealth = 100;
        me->iMaxHealth = 100;
        me->MoveSpeed = 5.0f;
        Step();
        // The game-start reply brings the character in.
        body->SetActive(true);
        // The flag goes up only after the first step, so start-up runs out of the game and the
        // next step is the first frame in it.
        me->IsInGame = true;
        Step();
        // Payloads sent during start-up are dropped, so a test counts only what it caused itself.
        sent.clear();
    }
    void TearDown() override {
        GameSend::Tap = nullptr;
        LocalPlayerServices::Clear();
        engine::Input::Reset();
    }

    // Returns copies in sending order, and an empty list when nothing with this opcode was sent.
    std::vector<SentPayload> Sent(uint16_t opcode) const {
        std::vector<SentPayload> out;
        for (const auto& p : sent) {
            if (p.opcode == opcode) {
                out.push_back(p);
            }
        }
        return out;
    }
    // Hands the packet straight to the player's receiver, without the connection's dispatch, and
    // steps no frame.
    void MyInfo(const MyInfoRecord& record) {
        vnet::PacketWriter w(vnet::Packets::MYINFO);
        record.Write(w);
        auto r = Read(w);
        me->ReceivedMyInfo(r);
    }
    // The callback writes whatever follows the id, so one helper serves fields of different types.
    void FieldChanged(const std::function<void(vnet::PacketWriter&)>& value, int32_t id = -1) {
        vnet::PacketWriter w(vnet::Packets::FIELD_CHANGED);
        w.WriteInt(id);
        value(w);
        auto r = Read(w);
        UnitReceivers::ReceivedFieldChanged(r);
    }

    std::vector<SentPayload> sent;
    engine::Camera* camera = nullptr;
    Joystick* stick = nullptr;
    engine::CharacterController* walker = nullptr;
    MainPlayer* me = nullptr;
};

}  // namespace game::testing
