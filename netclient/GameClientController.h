// The game server's connection from character select to the world and back:
// routes every payload through the receive table to the target that the
// owning subsystem installed, offers the static sends every screen uses, and
// decides what a lost connection means (back to the login panel, or a
// question box with an automatic quit when the player is in the world).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/data/ObservableEvent.h"
#include "engine/Handle.h"
#include "engine/Tween.h"
#include "netclient/ClientController.h"
#include "netclient/ClientDialogs.h"
#include "netclient/ReceiveTargets.h"

namespace game {

// The kinds of engine log message the controller forwards.
enum class LogMessageType { Error, Assert, Warning, Log, Exception };

class GameClientController : public ClientController {
public:
    std::string_view ControllerName() const override { return "GameClientController"; }

    static constexpr int64_t memoryUnit = 1048576;
    static constexpr float kAutoQuitSeconds = 300.0f;
    // Bytes of the four memory counts of MemoryReport.
    struct MemoryCounts {
        int64_t reserved = 0;
        int64_t allocated = 0;
        int64_t managedHeap = 0;
        int64_t graphics = 0;
    };

    GameClientController();

    // Every opcode the game connection handles and its target: the one
    // place that says so.
    static std::span<const ReceiveRow> ReceiveTable();

    // The controller, or null before it is created and after it is destroyed.
    static GameClientController* Instance() { return instance_.get(); }

    // LOGIN_QUEUE put the client in the server's queue: the login screen
    // drops its connecting box.
    static ObservableEvent<>& OnLoginQueued();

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

    // Returns the client to the login panel (WorldEvents::OnLeftWorld); does
    // not close the connection.
    void GoToLoginServer();
    // The disconnect box's OK: cancels the automatic quit, then GoToLoginServer.
    void ReLogin();
    // The login queue box's Cancel.
    void LeaveLoginQueue();

    void Application_logMessageReceived(const std::string& condition, const std::string& stackTrace,
                                        LogMessageType type);

    ClientDialogs::BoxId DcMessage = 0;
    engine::TweenRef autoQuitTween;
    ClientDialogs::BoxId loginQueueBox = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
    void DisconnectedOnMainThread() override;

private:
    void ReceivedLoginQueue(vnet::PacketReader& reader);

    static inline engine::Handle<GameClientController> instance_;
    // The rows this controller serves itself: its own boxes and the core
    // services, which sit below it and cannot install receivers.
    ReceiverSet receivers_;
    std::size_t logListener_ = 0;
};

}  // namespace game
