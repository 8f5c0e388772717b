// Process-level switches the game asks of its host: a quit request (the app's frame loop ends
// when it sees one), the build version, the frame-rate target and whether the screen may sleep.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Application {
public:
    // Asks the host to end the run after the current frame; the hook (if any) hears it at once.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
    static void SetQuitHook(std::function<void(int exitCode)> hook);

    static const std::string& version();
    static void SetVersion(std::string version);

    // -1: the platform's default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // false: the screen never dims or sleeps while the game runs.
    static bool screenMaySleep();
    static void SetScreenMaySleep(bool maySleep);

    // Clears the quit request and restores the defaults (a fresh engine calls this).
    static void Reset();
};

}  // namespace engine
