/*
 * Keeps application-wide settings and the request to quit in one shared state behind static
 * functions. Quit records the request and calls the hook if there is one; a host loop can poll the
 * flag and then read the exit code.
 */
#include "engine/Application.h"

#include <atomic>

namespace engine {
namespace {

struct AppState {
    // Read by the host loop, possibly from another thread than the one that asked.
    std::atomic<bool> quitRequested{false};
    std::atomic<int> exitCode{0};
    std::function<void(int)> quitHook;
    std::string version = "0.1.0";
    int targetFrameRate = -1;
    bool screenMaySleep = true;
};

AppState& State() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static AppState s;
    return s;
}

}  // namespace

void Application::Quit(int exitCode) {
    auto& s = State();
    // Stored before the flag, so a thread that sees the request also sees its exit code.
    s.exitCode = exitCode;
    s.quitRequested = true;
    if (s.quitHook) {
        s.quitHook(exitCode);
    }
}

bool Application::quitRequested() {
    return State().quitRequested;
}
int Application::exitCode() {
    return State().exitCode;
}
void Application::SetQuitHook(std::function<void(int)> hook) {
    State().quitHook = std::move(hook);
}

const std::string& Application::version() {
    return State().version;
}
void Application::SetVersion(std::string version) {
    State().version = std::move(version);
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    // Zero and negative rates all become -1, while 60 stays 60.
    State().targetFrameRate = fps <= 0 ? -1 : fps;
}

bool Application::screenMaySleep() {
    return State().screenMaySleep;
}
void Application::SetScreenMaySleep(bool maySleep) {
    State().screenMaySleep = maySleep;
}

// The version and the quit hook survive a reset.
void Application::Reset() {
    auto& s = State();
    s.quitRequested = false;
    s.exitCode = 0;
    s.targetFrameRate = -1;
    s.screenMaySleep = true;
}

}  // namespace engine
