// Shared test scaffolding for the client controllers: a fresh engine, the
// login screens and message boxes replaced by recorders, payload builders.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/data/Subscription.h"
#include "core/game/GameController.h"
#include "core/services/WorldEvents.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/testing/FramePump.h"
#include "engine/testing/FreshWorldTest.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/log/VLogger.h"
#include "netclient/ClientDialogs.h"
#include "netclient/GameClientController.h"
#include "netclient/LoginClientController.h"
#include "netclient/ReceiveTargets.h"

namespace game::testing {

// Builds a payload the way a sender would and returns a reader over it, for handing to a receiver
// or handler directly. The comma fold writes the values left to right, so the argument order is
// the field order.
template <class... V>
vnet::PacketReader Payload(uint16_t opcode, const V&... values) {
    vnet::PacketWriter w(opcode);
    (w.WriteObject(values), ...);
    const std::vector<uint8_t> bytes = w.ToArray();
    return vnet::PacketReader(bytes, true);
}

// Stands in for the login and character screens: installs their receivers
// and listens to the connections' events, recording what arrives.
class RecordingLoginScreens {
public:
    // One entry per payload or event, in order of arrival across both kinds, so a test can check
    // how packets and connection events interleave.
    std::vector<std::string> calls;
    std::vector<bool> gameServerConnected;
    std::vector<std::vector<uint8_t>> serverLists;
    std::vector<std::vector<uint8_t>> characterInfos;
    // Stays 0xFF until a nation payload arrives.
    uint8_t nation = 0xFF;
    // Called when the client returns to the login panel.
    std::function<void()> onGameServerDisconnected;

    // Every receiver and subscription made here captures `this`, so the object has to stay at the
    // address it was built at.
    RecordingLoginScreens() {
        using T = ReceiveTarget;
        // Makes a receiver that records only the name and leaves the reader untouched. It keeps
        // the bare pointer, so pass string literals.
        auto call = [this](const char* name) {
            return [this, name](vnet::PacketReader&) { calls.push_back(name); };
        };
        receivers_.Add(T::UILoginController_ReceiveLoginPacket, call("ReceiveLoginPacket"));
        receivers_.Add(T::UILoginController_ReceivedOTP, call("ReceivedOTP"));
        receivers_.Add(T::UILoginController_ReceiveServerList, [this](vnet::PacketReader& r) {
            calls.push_back("ReceiveServerList");
            // Takes everything after the opcode as raw bytes, leaving the parsing to the test.
            serverLists.push_back(r.ReadBytes(static_cast<int>(r.Remaining())));
        });
        receivers_.Add(T::UILoginController_GameServerConnected, [this](vnet::PacketReader& r) {
            calls.push_back("GameServerConnected");
            // Only the value 1 counts as success; any other int records false.
            gameServerConnected.push_back(r.ReadInt() == 1);
        });
        receivers_.Add(T::UINationSelectController, [this](vnet::PacketReader& r) {
            calls.push_back("NationSelect");
            // Reads a whole int and keeps its low byte, so 0x102 is recorded as 2.
            nation = static_cast<uint8_t>(r.ReadInt() & 0xFF);
        });
        receivers_.Add(T::UICharacterSelectController_ReceivedCharacterInfos, [this](vnet::PacketReader& r) {
            calls.push_back("ReceivedCharacterInfos");
            characterInfos.push_back(r.ReadBytes(static_cast<int>(r.Remaining())));
        });
        subscriptions_.emplace_back(LoginClientController::OnConnectionFailed(),
                                    [this] { calls.push_back("OnConnectionFailed"); });
        subscriptions_.emplace_back(LoginClientController::OnDisconnectedWithPacketless(),
                                    [this] { calls.push_back("DisconnectedWithPacketless"); });
        // Recorded under a name that differs from the event's; tests look for this string in
        // `calls`.
        subscriptions_.emplace_back(GameClientController::OnLoginQueued(),
                                    [this] { calls.push_back("DestroyGameServerConnectingMSGBox"); });
        subscriptions_.emplace_back(WorldEvents::OnLeftWorld(), [this] {
            // Recorded before the callback runs, so the callback already finds this entry in
            // `calls`.
            calls.push_back("GameServerDisconnected");
            if (onGameServerDisconnected) {
                onGameServerDisconnected();
            }
        });
    }
    // The screens go: their receivers and subscriptions with them.
    void Remove() {
        // What was recorded stays readable. Later payloads for these targets go to an earlier
        // installation, or are dropped with a warning when there is none.
        receivers_.Clear();
        subscriptions_.clear();
    }

private:
    // Declared after the recorded data, so these two are destroyed first and no handler is left
    // writing into a vector that is gone.
    ReceiverSet receivers_;
    std::vector<Subscription> subscriptions_;
};

// Message boxes as data: what was opened, with its actions.
class RecordingDialogs : public ClientDialogs {
public:
    struct Box {
        std::string title;
        std::string message;
        int32_t type = 0;
        bool open = true;
        bool raycastOnly = false;
        Action ok;
        Action cancel;
    };
    // Closed boxes stay here with `open` false, so a test can still inspect their text and
    // actions.
    std::map<BoxId, Box> boxes;
    // Id of the newest box, 0 before the first; ids run 1, 2, 3 and are not reused.
    BoxId last = 0;

    BoxId CreateMessageBox(const std::string& title, const std::string& message, int32_t type,
                           const std::string&, bool) override {
        Box box;
        box.title = title;
        box.message = message;
        box.type = type;
        boxes[++last] = std::move(box);
        return last;
    }
    // The setters index the map, so an id that was never handed out gets a new entry with an empty
    // title that counts as open.
    void SetMessage(BoxId box, const std::string& message) override { boxes[box].message = message; }
    void SetActionOK(BoxId box, Action a) override { boxes[box].ok = std::move(a); }
    void SetActionCancel(BoxId box, Action a) override { boxes[box].cancel = std::move(a); }
    void ToggleRaycastTarget(BoxId box, bool on, bool anyAction) override {
        // True only for on = true with anyAction = false; each call overwrites the earlier state.
        boxes[box].raycastOnly = on && !anyAction;
    }
    // Closes at once and ignores the float argument, so Exists turns false without a frame
    // passing.
    void ScaleOutAndDestroy(BoxId box, float) override { boxes[box].open = false; }
    bool Exists(BoxId box) const override {
        auto it = boxes.find(box);
        return it != boxes.end() && it->second.open;
    }
    // Includes closed boxes and lists them in order of creation, since the map is sorted by id.
    // The pointers stay valid while `boxes` keeps those entries, because a std::map does not move
    // its nodes on insertion.
    std::vector<const Box*> WithTitle(const std::string& title) const {
        std::vector<const Box*> out;
        for (const auto& [id, b] : boxes) {
            if (b.title == title) {
                out.push_back(&b);
            }
        }
        return out;
    }
};

// Lines of the network library's normal log.
class LibraryLogCapture {
public:
    LibraryLogCapture() {
        token_ = vnet::VLogger::Log().Subscribe([this](const std::string& line) {
            // The lock lets a line logged on another thread arrive while the test reads.
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    // Runs before the members are destroyed, so the log no longer holds a callback to them
    // afterwards.
    ~LibraryLogCapture() { vnet::VLogger::Log().Unsubscribe(token_); }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        // Returns a copy made under the lock, so callers can walk it while new lines come in.
        return lines_;
    }
    bool Contains(const std::string& fragment) const {
        // Goes through Lines() without taking the lock here: a std::mutex must not be locked twice
        // by the same thread.
        for (const auto& l : Lines()) {
            if (l.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    vnet::LogEvent::Token token_ = 0;
};

// Base for controller tests. The recorders are members, so they exist before SetUp and outlast
// TearDown; a receiver that a test installs later for the same target is newer and takes the
// payloads instead of `login`.
class ControllerTest : public engine::testing::FreshWorldTest {
protected:
    void SetUp() override {
        FreshWorldTest::SetUp();
        ClientDialogs::Set(&dialogs);
        // Links is static and would carry one test's values into the next, so it is reset at both
        // ends.
        GameController::Links = {};
    }
    void TearDown() override {
        GameController::Links = {};
        // Clears the global pointer while `dialogs` still exists; the fixture object is destroyed
        // after TearDown.
        ClientDialogs::Set(nullptr);
        FreshWorldTest::TearDown();
    }

    // Steps frames until the condition holds or the wall-clock cap passes.
    bool PumpUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds cap = std::chrono::seconds(10)) {
        return ::engine::testing::PumpUntil(engine, condition, 0.02f, cap);
    }

    RecordingLoginScreens login;
    RecordingDialogs dialogs;
};

}  // namespace game::testing
