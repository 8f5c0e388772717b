// The client program: composes the start-up, login and character screens
// with their controllers, runs the engine on the real clock and, in a
// window, draws through the SDL2 presenter. Headless runs (and windowed runs
// that ask for it) are played by the scripted player.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "app/client/ClientOptions.h"
#include "app/client/RoadScreens.h"

#include "engine/Log.h"
#include "net/log/Console.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace engine::ui {
class EventSystem;
}

namespace app {

class ScriptedPlayer;
class SdlPresenter;

// A line as the client prints it: "[  12.345] text", the seconds since launch first.
std::string StampLine(double seconds, const std::string& line);

class ClientApp {
public:
    // Receives each printed line with its stamp, from any thread (one at a time).
    using LineSink = std::function<void(const std::string&)>;

    explicit ClientApp(ClientOptions options, LineSink out = {});
    ~ClientApp();
    ClientApp(const ClientApp&) = delete;
    ClientApp& operator=(const ClientApp&) = delete;

    // Applies settings and builds the screens; false (with one line) when a
    // setting cannot be used.
    bool Compose();
    // Runs until the character is in the zone (scripted), the window closes,
    // the game quits, or a limit runs out. The process exit code.
    int Run();

    // One frame of `dt` real seconds (the loop's body, for tests).
    void Frame(float dt);
    RoadScreen screen() const;
    bool inZone() const;
    // In the zone with the road's zone legs walked.
    bool roadDone() const;
    // Saves the frame as it is now (needs a presenter).
    bool SaveScreenshot(const std::string& path);
    engine::Engine& engine() { return *engine_; }
    // Heard when a screen first comes to the front, after its picture was saved.
    std::function<void(RoadScreen)> onScreen;
    engine::ui::EventSystem& events() { return *events_; }

private:
    void Print(const std::string& line) const;
    bool ApplySettings();
    void BuildScreens();
    static void BuildStartUpScene();
    static void BuildGameInterface();
    bool OpenPresenter();

    ClientOptions options_;
    LineSink out_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ui::EventSystem> events_;
    std::unique_ptr<SdlPresenter> presenter_;
    std::unique_ptr<ScriptedPlayer> player_;
    double clock_ = 0.0;
    // Game time the scripted player asked to let pass (a wait it need not sit through).
    double quicken_ = 0.0;
    int shots_ = 0;
    std::chrono::steady_clock::time_point launch_;
    mutable std::mutex printMutex_;
    bool ownsLogSink_ = false;
    engine::Log::Sink previousLogSink_;
    vnet::Console::Sink previousConsoleSink_;
};

}  // namespace app
