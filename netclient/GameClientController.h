// The game server's connection from character select to the world and back:
// dispatches every payload through the receive table to its handler, offers
// the static sends every screen uses, and decides what a lost connection
// means (back to the login panel, or a question box with an automatic quit
// when the player is in the world).
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/Tween.h"
#include "netclient/ClientController.h"
#include "netclient/ClientDialogs.h"

namespace game {

class PlayerBase;

// The kinds of engine log message the controller forwards.
enum class LogMessageType { Error, Assert, Warning, Log, Exception };

class GameClientController : public ClientController {
public:
    std::string_view ControllerName() const override { return "GameClientController"; }
    // A handler gets the controller, the reader after the opcode and the
    // name of the row's target (for its error text).
    using Handler = void (*)(GameClientController& self, vnet::PacketReader& reader, std::string_view target);
    struct ReceiveRow {
        uint16_t opcode;
        std::string_view target;
        Handler handler;
    };

    static constexpr int64_t memoryUnit = 1048576;
    static constexpr float kAutoQuitSeconds = 300.0f;
    // Bytes of the four memory counts of MemoryReport.
    struct MemoryCounts {
        int64_t reserved = 0;
        int64_t allocated = 0;
        int64_t managedHeap = 0;
        int64_t graphics = 0;
    };

    // Every opcode the game connection handles and where it goes: the one
    // place that says so.
    static std::span<const ReceiveRow> ReceiveTable();

    // The controller, or null before it is created and after it is destroyed.
    static GameClientController* Instance() { return instance_.get(); }
    // The player whose party-leader marker was switched on last.
    static inline engine::Handle<PlayerBase> markedPartyLeader;

    template <class... V>
    static void Send(uint16_t opcode, const V&... values) {
        if (GameClientController* self = Instance()) {
            self->SendPacket(opcode, values...);
        }
    }
    static void Send(vnet::PacketWriter& writer);

    void SendLog(int32_t logType, const std::string& text, const std::string& detail);
    static std::string MemoryReport(const MemoryCounts& counts);
    std::string MemoryReport() const;

    // Resets the client to the login panel; does not close the connection.
    void GoToLoginServer();
    // The disconnect box's OK: cancels the automatic quit, then GoToLoginServer.
    void ReLogin();
    // The login queue box's Cancel.
    void LeaveLoginQueue();

    void Application_logMessageReceived(const std::string& condition, const std::string& stackTrace,
                                        LogMessageType type);

    // The dispatch edge: unknown opcodes are logged and dropped, a handler's
    // error is logged and its payload dropped; nothing escapes.
    void HandlePacket(vnet::PacketReader& reader) override;

    const std::map<uint16_t, ReceiveRow>& PacketHandlers() const { return packetHandlers_; }

    ClientDialogs::BoxId DcMessage = 0;
    engine::TweenRef autoQuitTween;
    ClientDialogs::BoxId loginQueueBox = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
    void DisconnectedOnMainThread() override;

private:
    static inline engine::Handle<GameClientController> instance_;
    std::map<uint16_t, ReceiveRow> packetHandlers_;
    std::size_t logListener_ = 0;
};

}  // namespace game
