// The road's length: the client from launch into the zone against the local
// servers on the real clock, as the run command plays it, beside its limit:
// the waits the road's screens are meant to take (the intro clip, the
// transition picture's fades, the login and connect delays, the message
// boxes growing and shrinking, the fade into the zone and the zone scene's
// finishing delay) plus two seconds for all the rest (the version check, the
// patch run, the servers' answers and the scripted player's presses).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "account/character/UICharacterSelectController.h"
#include "account/login/LoginTransition.h"
#include "account/login/UILoginController.h"
#include "app/client/ClientApp.h"
#include "boot/scene/SceneController.h"
#include "boot/startup/IntroLayout.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "tests/e2e/support/RoadScenarios.h"
#include "tests/e2e/support/RoadServers.h"
#include "testserver/TestServer.h"
#include "testserver/http/HttpRole.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Wait {
    const char* what;
    double seconds;
};

// The waits on the road from launch into the zone, in the order they come.
double PrescribedSeconds() {
    const double box = game::UIMessageBox::kScaleDuration;
    // In, held, out: the transition picture between the start, login and server-list screens.
    const double transition = 3.0 * game::LoginTransition::kFadeSeconds;
    const Wait waits[] = {
        {"intro clip", game::IntroClipInfo{}.lengthSeconds},
        {"download box grows and shrinks", 2.0 * box},
        {"start screen to login", transition},
        {"login request delay", game::UILoginController::kLoginDelaySeconds},
        {"login to server list", transition},
        {"connect delay", game::UILoginController::kConnectDelaySeconds},
        {"connecting box shrinks", box},
        {"nation box grows and shrinks", 2.0 * box},
        {"fade into the zone", game::UICharacterSelectController::kFadeSeconds},
        {"zone scene's finishing delay", game::SceneController::kFinishDelay},
    };
    double sum = 0.0;
    for (const Wait& w : waits) {
        sum += w.seconds;
    }
    return sum;
}

// The version, login, game and HTTP servers of the road on free ports, and a deployment file naming them.
struct LocalServers {
    explicit LocalServers(const fs::path& root) {
        e2e::RoadSetup setup;
        setup.contentDir = VC_CONTENT_DIR;
        testserver::TestServerOptions far;
        far.out = [](const std::string&) {};
        far.roles.push_back(e2e::GameRole(setup));
        game_ = std::make_unique<testserver::TestServer>(far);
        testserver::HttpServerOptions http;
        http.contentDir = setup.contentDir / "packed";
        game_->AddRole(std::make_unique<testserver::HttpRole>(http));
        game_->Start();

        setup.gamePort = game_->Port("game");
        testserver::TestServerOptions near;
        near.out = far.out;
        near.roles = e2e::FrontRoles(setup);
        front_ = std::make_unique<testserver::TestServer>(near);
        front_->Start();

        deployment = root / "deployment.json";
        std::ofstream(deployment) << nlohmann::json{
            {"VersionServerHost", "127.0.0.1"},
            {"VersionServerPort", front_->Port("version")},
            {"LoginServerHost", "127.0.0.1"},
            {"LoginServerPort", front_->Port("login")},
            {"DownloadBaseURL", "http://127.0.0.1:" + std::to_string(game_->Port("http")) + "/"},
        }.dump(2);
    }
    ~LocalServers() {
        front_->Stop();
        game_->Stop();
    }

    fs::path deployment;

private:
    std::unique_ptr<testserver::TestServer> game_;
    std::unique_ptr<testserver::TestServer> front_;
};

void BM_RoadFromLaunchIntoTheZone(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / ("vc-bench-road-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    double seconds = 0.0;
    bool reached = false;
    for (auto _ : state) {
        LocalServers servers(root);
        app::ClientOptions options;
        options.headless = true;
        options.dataDir = (root / "data").string();
        options.deployment = servers.deployment.string();
        const auto launch = Clock::now();
        app::ClientApp client(options, [](const std::string&) {});
        if (!client.Compose()) {
            state.SkipWithError("the client did not start");
            break;
        }
        // The run command's loop: frames on the real clock, one every 5 ms.
        auto last = launch;
        while (client.screen() != app::RoadScreen::Zone &&
               std::chrono::duration<double>(Clock::now() - launch).count() < 120.0) {
            const auto now = Clock::now();
            client.Frame(std::min(std::chrono::duration<float>(now - last).count(), 0.1f));
            last = now;
            std::this_thread::sleep_until(now + std::chrono::milliseconds(5));
        }
        seconds = std::chrono::duration<double>(Clock::now() - launch).count();
        reached = client.screen() == app::RoadScreen::Zone;
    }
    fs::remove_all(root);
    if (!reached) {
        state.SkipWithError("the road did not reach the zone");
        return;
    }
    const double prescribed = PrescribedSeconds();
    state.counters["to_zone_s"] = seconds;
    state.counters["waits_s"] = prescribed;
    state.counters["limit_s"] = prescribed + 2.0;
    state.SetLabel(seconds <= prescribed + 2.0 ? "within the limit" : "OVER the limit");
}

// One road per process: the client's screens keep process-wide state as the game does.
BENCHMARK(BM_RoadFromLaunchIntoTheZone)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
