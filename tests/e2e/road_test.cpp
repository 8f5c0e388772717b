// The client's road from the start screen into the world, played by the
// scripted player against the local servers, with offscreen pictures of the
// screens it passes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/character/UICharacterSelectController.h"
#include "account/login/UILoginController.h"
#include "account/loginscene/UILoginNoticeController.h"
#include "app/client/ClientApp.h"
#include "app/client/ClientOptions.h"
#include "boot/content/NewBundleLoader.h"
#include "boot/content/UILoadingScreenController.h"
#include "boot/patcher/dlc/UIDlcPanelController.h"
#include "boot/scene/SceneController.h"
#include "boot/web/ImageDownloadController.h"
#include "boot/web/WebApiController.h"
#include "combat/bars/UIStateBar.h"
#include "combat/bars/UITargetBar.h"
#include "combat/genie/GenieController.h"
#include "combat/robot/UIRobotController.h"
#include "core/game/GameController.h"
#include "core/items/ItemsController.h"
#include "core/services/UISettingsController.h"
#include "core/sound/SettingsController.h"
#include "core/sound/SoundController.h"
#include "core/ui/messagebox/UIErrorMessages.h"
#include "core/ui/messagebox/UIItemListMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/messagebox/UIQuantityMessageBox.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/ThemeArt.h"
#include "core/ui/theme/UITheme.h"
#include "core/ui/window/UIWindow.h"
#include "economy/merchant/UIMerchantNamePlate.h"
#include "economy/storage/UIWarehouseMenu.h"
#include "economy/transition/UITransactionImageController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/UiDriver.h"
#include "engine/world/Camera.h"
#include "engine/world/Renderer.h"
#include "hud/frame/UILeftTopButtonsController.h"
#include "items/drops/UIDropItemBase.h"
#include "items/drops/UIDropMonsterLine.h"
#include "items/drops/UIDropSearchController.h"
#include "items/exchange/UIChaoticGeneratorController.h"
#include "items/exchange/UICrossExchangeController.h"
#include "items/exchange/UIItemExchangeController.h"
#include "items/exchange/UIShojinController.h"
#include "items/inventory/InventoryHooks.h"
#include "items/inventory/UIInventoryController.h"
#include "items/seal/UIItemSealController.h"
#include "items/search/UIItemSearchController.h"
#include "items/search/UIItemSearchLineElement.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/upgrade/UIItemUpgradeController.h"
#include "items/upgrade/UIItemUpgradeSelect.h"
#include "items/widgets/UIItemBasev2.h"
#include "items/widgets/UIMoveArea.h"
#include "net/PacketReader.h"
#include "net/Packets.h"
#include "netclient/GameClientController.h"
#include "netclient/LoginClientController.h"
#include "social/chat/UIInfoBarController.h"
#include "tests/e2e/support/RoadScenarios.h"
#include "tests/e2e/support/RoadServers.h"
#include "testserver/TestServer.h"
#include "testserver/http/HttpRole.h"
#include "testserver/http/TestCertificates.h"
#include "world/WorldServices.h"
#include "world/looks/NamePlateBehaviour.h"
#include "world/looks/NamePlatesController.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"
#include "world/zone/CSWGateController.h"
#include "world/zone/UIMilitaryCampController.h"

namespace {

namespace fs = std::filesystem;
using app::RoadScreen;

// Ceilings for the zone's legs. The legs wait in game time, so a stuck road is told by the
// frames it has played (the whole road takes about 2,000); a sanitized build on a loaded machine
// plays each frame many times slower, so the real-time ceiling is only there to stop short of
// the test's own time limit. A passing run ends as soon as the road does.
constexpr int kZoneRoadFrames = 8000;
constexpr double kZoneRoadBudgetSeconds = 540.0;
// A little under the ctest limit of the end-to-end tests.
constexpr double kTestLimitSeconds = 570.0;

const fs::path kContent = VC_CONTENT_DIR;

struct Rgb {
    int r, g, b;
};

// Pixels of a saved frame by UI coordinates (origin bottom-left).
class Picture {
public:
    explicit Picture(const fs::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface_) {
            SDL_FreeSurface(surface_);
        }
    }
    bool ok() const { return surface_ != nullptr; }
    Rgb At(engine::Vector2 ui) const {
        const int x = std::clamp(static_cast<int>(ui.x), 0, surface_->w - 1);
        const int y = std::clamp(surface_->h - 1 - static_cast<int>(ui.y), 0, surface_->h - 1);
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

bool Near(Rgb p, Rgb want, int tolerance = 12) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
}

Rgb Bytes(engine::Color c) {
    return {static_cast<int>(std::lround(c.r * 255.f)), static_cast<int>(std::lround(c.g * 255.f)),
            static_cast<int>(std::lround(c.b * 255.f))};
}

bool NearAny(Rgb p, std::initializer_list<engine::Color> faces) {
    return std::any_of(faces.begin(), faces.end(), [p](engine::Color c) { return Near(p, Bytes(c)); });
}

// The faces of the theme's main-action buttons (a pointer may still rest on one that was pressed, and
// one that waits for a choice is disabled), of its refusing buttons and of its fields.
const std::initializer_list<engine::Color> kMainFaces = {
    game::palette::kGoldFace, game::palette::kGoldFaceHover, game::palette::kStoneLight};
const std::initializer_list<engine::Color> kRefuseFaces = {game::palette::kRed, game::palette::kRedHover};
const std::initializer_list<engine::Color> kFieldFaces = {game::palette::kField};

// Whether every one of `lines` stands in `out`, each at or after the one before it.
::testing::AssertionResult InOrder(const std::string& out, std::initializer_list<const char*> lines) {
    std::size_t at = 0;
    for (const char* line : lines) {
        const std::size_t found = out.find(line, at);
        if (found == std::string::npos) {
            return ::testing::AssertionFailure() << "not found in order: " << line << "\n" << out;
        }
        at = found;
    }
    return ::testing::AssertionSuccess();
}

class Road : public ::testing::Test {
protected:
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();

    void SetUp() override {
        // The client's screens keep process-wide state as the game does; ctest gives each road its own
        // process.
        static int roads = 0;
        if (roads++ > 0) {
            GTEST_SKIP() << "one road per process; run this test on its own (ctest does)";
        }
        ASSERT_TRUE(fs::exists(kContent / "version.json")) << "the packed content is missing: " << kContent;
        root_ = fs::temp_directory_path() / ("vc-e2e-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }

    // The login server's list, given the ports of the game server and of the HTTP server.
    std::function<std::vector<e2e::RoadServerGroup>(std::uint16_t game, std::uint16_t http)> groups_;

    // What the local servers say beyond the plain road; the ports are filled in when they start.
    e2e::RoadSetup setup_;
    // The login goes to the web login service (HTTPS) instead of the login server; at the local
    // service unless another address is named.
    bool webLogin_ = false;
    std::string webApiUrl_;
    testserver::CertificateFiles certificates_;

    void StartServers() {
        e2e::RoadSetup setup = setup_;
        setup.contentDir = kContent;
        testserver::TestServerOptions far;
        far.out = [this](const std::string& line) {
            std::lock_guard lock(linesMutex_);
            serverLines_.push_back(line);
        };
        testserver::TcpRoleOptions game = e2e::GameRole(setup);
        // The chat and the party the road has in the zone, as the run command plays them.
        for (const char* file : {"game_chat.json", "game_party.json", "game_clan.json"}) {
            game.scenarioFiles.push_back(fs::path(VC_SOURCE_DIR) / "testserver" / "scenarios" / file);
        }
        far.roles.push_back(game);
        game_ = std::make_unique<testserver::TestServer>(far);
        testserver::HttpServerOptions http;
        http.contentDir = kContent / "packed";
        game_->AddRole(std::make_unique<testserver::HttpRole>(http));
        game_->Start();

        // The login server's list points at the game server, so it starts second.
        setup.gamePort = game_->Port("game");
        if (groups_) {
            setup.groups = groups_(game_->Port("game"), game_->Port("http"));
        }
        testserver::TestServerOptions near;
        near.out = far.out;
        near.roles = e2e::FrontRoles(setup);
        front_ = std::make_unique<testserver::TestServer>(near);
        if (webLogin_) {
            // The web login service over HTTPS, trusted through a throwaway authority of the run's own.
            certificates_ = testserver::MakeTestCertificates(root_ / "tls", "road");
            std::ofstream(root_ / "web_login.json") << e2e::WebLoginScenario(setup);
            testserver::HttpServerOptions https;
            https.contentDir = kContent / "packed";
            https.tls = testserver::TlsIdentity{certificates_.serverCert, certificates_.serverKey};
            front_->AddRole(std::make_unique<testserver::HttpRole>(
                https, std::vector{root_ / "web_login.json"}, "https"));
        }
        front_->Start();

        nlohmann::json deployment = {
            {"VersionServerHost", "127.0.0.1"},
            {"VersionServerPort", front_->Port("version")},
            {"LoginServerHost", "127.0.0.1"},
            {"LoginServerPort", front_->Port("login")},
            {"DownloadBaseURL", "http://127.0.0.1:" + std::to_string(game_->Port("http")) + "/"},
            {"VersionRetryDelaySeconds", 0.2},
        };
        if (webLogin_) {
            deployment["WebApiUrl"] =
                !webApiUrl_.empty() ? webApiUrl_
                                    : "https://127.0.0.1:" + std::to_string(front_->Port("https")) + "/api";
            deployment["WebLoginActive"] = true;
            deployment["extraCaFile"] = certificates_.authorityCert.string();
        }
        std::ofstream(root_ / "deployment.json") << deployment.dump(2);
    }

    void TearDown() override {
        client_.reset();
        if (front_) {
            front_->Stop();
        }
        if (game_) {
            game_->Stop();
        }
        fs::remove_all(root_);
    }

    // Plays frames until `last` is reached or the real-time budget runs out.
    // Plays into the zone, then the zone's legs to their end.
    bool WalkTheWholeRoad() {
        PlayUntil(RoadScreen::Zone, 150.0);
        if (client_->screen() != RoadScreen::Zone) {
            return false;
        }
        WalkZoneRoad(kZoneRoadBudgetSeconds);
        client_->Frame(1.f / 60.f);
        return client_->roadDone();
    }

    void PlayUntil(RoadScreen last, double budgetSeconds, std::function<void(RoadScreen)> onScreen = {}) {
        if (!front_) {
            StartServers();
        }
        app::ClientOptions options;
        options.headless = true;
        options.dataDir = (root_ / "data").string();
        options.deployment = (root_ / "deployment.json").string();
        options.screenshotDir = (root_ / "shots").string();
        client_ = std::make_unique<app::ClientApp>(options, [this](const std::string& stamped) {
            // "[   1.234] text": the seconds since launch, then the line.
            const std::size_t close = stamped.find("] ");
            const std::string line = close == std::string::npos ? stamped : stamped.substr(close + 2);
            std::lock_guard lock(linesMutex_);
            stamped_.push_back(stamped);
            lines_.push_back(line);
            if (line.rfind("screen: ", 0) == 0) {
                screens_.push_back(line.substr(8));
            }
        });
        client_->onScreen = std::move(onScreen);
        ASSERT_TRUE(client_->Compose());
        // Like FramesUntil: the budget must have passed in game time and on the clock, and
        // twice the budget on the clock ends the wait whatever the frames.
        const auto begin = std::chrono::steady_clock::now();
        const int frames = static_cast<int>(budgetSeconds * 60.0);
        for (int frame = 0;; ++frame) {
            const double elapsed =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if ((frame >= frames && elapsed >= budgetSeconds) || elapsed >= 2.0 * budgetSeconds) {
                break;
            }
            client_->Frame(1.f / 60.f);
            if (client_->screen() == last) {
                // One more frame so the picture of the last screen is taken and settled.
                client_->Frame(1.f / 60.f);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Plays frames until `done` holds. It gives up once `seconds` have passed both in game time
    // (frames of 1/60 s) and on the clock, so a sanitized build on a loaded machine still gets the
    // frames a quick one plays; a wait that never ends stops after eight times as long.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 15.0) {
        const auto begin = std::chrono::steady_clock::now();
        const int frames = static_cast<int>(seconds * 60.0);
        for (int frame = 0; !done(); ++frame) {
            const double elapsed =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if ((frame >= frames && elapsed >= seconds) || elapsed >= 8.0 * seconds) {
                break;
            }
            client_->Frame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // Plays frames until the road's legs in the zone are walked or a ceiling is reached. The clock's
    // ceiling also stops short of the test's own limit of 600 s, so a starved run still prints
    // what it did.
    void WalkZoneRoad(double budgetSeconds) {
        const auto begin = std::chrono::steady_clock::now();
        budgetSeconds = std::min(budgetSeconds,
                                 kTestLimitSeconds - std::chrono::duration<double>(begin - started_).count());
        for (int frame = 0;
             !client_->roadDone() && frame < kZoneRoadFrames &&
             std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() < budgetSeconds;
             ++frame) {
            client_->Frame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::string Output() const {
        std::lock_guard lock(linesMutex_);
        std::string all;
        for (const auto& l : stamped_) {
            all += l + "\n";
        }
        return all;
    }

    // How many printed lines start with `prefix`.
    int Count(const std::string& prefix) const {
        std::lock_guard lock(linesMutex_);
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                              [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }

    // The first picture taken of a screen ("<n>-<screen>.png"): a screen shown twice has two, and the
    // folder's listing order is the file system's, not the road's.
    fs::path Shot(const std::string& screen) const {
        const std::string suffix = "-" + screen + ".png";
        fs::path first;
        unsigned long firstNumber = 0;
        for (const auto& entry : fs::directory_iterator(root_ / "shots")) {
            const std::string name = entry.path().filename().string();
            const std::size_t dash = name.find('-');
            if (dash == std::string::npos || dash == 0 || name.substr(dash) != suffix ||
                name.find_first_not_of("0123456789") != dash) {
                continue;
            }
            const unsigned long number = std::stoul(name.substr(0, dash));
            if (first.empty() || number < firstNumber) {
                first = entry.path();
                firstNumber = number;
            }
        }
        return first;
    }

    fs::path root_;
    std::unique_ptr<testserver::TestServer> front_;
    std::unique_ptr<testserver::TestServer> game_;
    std::unique_ptr<app::ClientApp> client_;
    mutable std::mutex linesMutex_;
    std::vector<std::string> stamped_;
    std::vector<std::string> lines_;
    std::vector<std::string> screens_;
    std::vector<std::string> serverLines_;
};

// Whether the client sent `opcode` with the ASCII text `containing` among its strings (UTF-16LE on the wire).
bool Sent(const std::vector<testserver::RecordedPayload>& received, uint16_t opcode,
          const std::string& containing = {}) {
    std::string wire;
    for (char c : containing) {
        wire += c;
        wire += '\0';
    }
    for (const auto& p : received) {
        const std::string bytes(p.payload.begin(), p.payload.end());
        if (p.opcode == opcode && bytes.find(wire) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(Road, ScriptedPlayerWalksFromTheStartScreenIntoTheZone) {
    PlayUntil(RoadScreen::Zone, 150.0);
    ASSERT_EQ(client_->screen(), RoadScreen::Zone) << Output();

    // The screens in the order a player meets them (boxes and the consent panel sit between them).
    std::vector<std::string> road;
    for (const auto& s : screens_) {
        if (s != "message box" && s != "privacy consent" && (road.empty() || road.back() != s)) {
            road.push_back(s);
        }
    }
    const std::vector<std::string> expected = {"start screen",
                                               "login",
                                               "server list",
                                               "nation select",
                                               "character select",
                                               "character create",
                                               "character select",
                                               "loading screen",
                                               "zone"};
    EXPECT_EQ(road, expected) << Output();

    // The packed content arrived in the content folder of the data folder through the patcher.
    EXPECT_TRUE(fs::exists(root_ / "data" / "content" / "version.json")) << Output();
    EXPECT_FALSE(fs::exists(root_ / "data" / "version.json")) << Output();

    // Every picture of the theme came with it, and the screens built before it show the content's.
    const std::vector<std::string> pictures = game::theme_art::Names();
    EXPECT_NE(Output().find("theme: " + std::to_string(pictures.size()) + " pictures from the content"),
              std::string::npos)
        << Output();
    auto* theme = game::UITheme::instance();
    ASSERT_NE(theme, nullptr);
    std::string stale;
    for (const engine::ui::Image* image : engine::FindObjectsOfType<engine::ui::Image>(true)) {
        const auto& sprite = image->sprite();
        if (sprite && std::find(pictures.begin(), pictures.end(), sprite->name()) != pictures.end() &&
            sprite != theme->Sprite(sprite->name())) {
            stale += sprite->name() + " on " + image->gameObject().name() + "\n";
        }
    }
    EXPECT_EQ(stale, "");

    // What the player typed went out, the game server heard the login key, and the road asked to
    // start the game; the password never shows in the output.
    EXPECT_TRUE(Sent(front_->Received("login"), 1, "tester"));
    const auto game = game_->Received("game");
    EXPECT_TRUE(Sent(game, 1, "road-key"));
    EXPECT_TRUE(Sent(game, 11, "Hero"));
    EXPECT_TRUE(Sent(game, 12));
    EXPECT_TRUE(Sent(game, 20));
    EXPECT_EQ(Output().find("secret"), std::string::npos);

    // Every press did what it was for: nothing had to be tried again.
    EXPECT_EQ(Count("player: presses BtnConnect"), 1) << Output();
    EXPECT_EQ(Count("player: retries"), 0) << Output();

    // Each printed line carries the seconds since launch, in order; a text of several lines (the
    // nation box's) prints as several lines, each stamped.
    double last = 0.0;
    std::lock_guard lock(linesMutex_);
    for (const std::string& line : stamped_) {
        double seconds = -1.0;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        ASSERT_EQ(std::sscanf(line.c_str(), "[%lf] ", &seconds), 1) << line;
        EXPECT_GE(seconds, last) << line;
        last = seconds;
    }
}

TEST_F(Road, InTheZoneTheRoadChatsWithAnotherPlayerAndAnswersHerPrivateMessage) {
    ASSERT_TRUE(WalkTheWholeRoad()) << Output();

    const std::string out = Output();
    for (const char* line : {"chat: Hero says \"Hello from the road\" in the general chat",
                             "chat: Aria : Welcome to the plains, Hero!",
                             "chat: above Aria's head: Aria : Welcome to the plains, Hero!",
                             "private message from Aria: Want to hunt together?",
                             "private message to Aria: Sure, meet at the gate",
                             "private message from Aria: Great, see you at the gate."}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
    const auto game = game_->Received("game");
    EXPECT_TRUE(Sent(game, 80, "Hello from the road"));
    EXPECT_TRUE(Sent(game, 83, "Sure, meet at the gate"));
    EXPECT_TRUE(Sent(game, 83, "Aria"));

    // The picture of the chat shows light text in the chat bar's lines.
    const fs::path shot = Shot("zone_chat");
    ASSERT_FALSE(shot.empty()) << Output();
    Picture picture(shot);
    ASSERT_TRUE(picture.ok());
    int light = 0;
    for (float x = 410.f; x < 1090.f; x += 3.f) {
        for (float y = 70.f; y < 250.f; y += 3.f) {
            const Rgb p = picture.At({x, y});
            light += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 20) << "no chat lines drawn in " << shot;
}

TEST_F(Road, AfterTheChatTheRoadJoinsAPartyLeavesItAndReadsItsFriendList) {
    ASSERT_TRUE(WalkTheWholeRoad()) << Output();

    const std::string out = Output();
    for (const char* line :
         {"party: Aria Send you Party Request? - accepted",
          "party: members Aria, leader (HP 70%), Hero (HP 100%), Kill:3", "party: leaves the party",
          "party: the party panel is closed",
          "friends: 7 friends, page 1: Aria (online), Bram, Cato (party), Dara, Edda (online)",
          "friends: page 2: Finn, Gwen (online)",
          "friends: Are you sure Accept friend request Kurt - accepted",
          "friends: the friends window is closed",
          "party finder: looking for a party: Cato (Magician 14), Edda (Priest 11), Hale (Warrior 9)",
          "party finder: Hero is looking for a party too",
          "clan transfer: the clan's members: Hero, Aria, Bram", "clan transfer: closed without moving"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
    // The answer to the invitation (accepted) and the leave request went to the server.
    int accepted = 0;
    int left = 0;
    for (const auto& p : game_->Received("game")) {
        if (p.opcode != 70) {
            continue;
        }
        vnet::PacketReader reader(p.payload, true);
        const int32_t sub = reader.ReadInt();
        accepted += sub == 1 && reader.ReadBool() ? 1 : 0;
        left += sub == 2 ? 1 : 0;
    }
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(Sent(game_->Received("game"), 71, "friend-request-7")) << "the friend request's answer";

    // The picture of the party shows the two members' red and poisoned HP bars in the upper left.
    const fs::path shot = Shot("zone_party");
    ASSERT_FALSE(shot.empty()) << Output();
    Picture picture(shot);
    ASSERT_TRUE(picture.ok());
    int bars = 0;
    for (float x = 20.f; x < 320.f; x += 2.f) {
        for (float y = 760.f; y < 960.f; y += 2.f) {
            const Rgb p = picture.At({x, y});
            bars += (p.g > 120 && p.r < 110 && p.b < 100) || (p.r > 150 && p.g < 80 && p.b < 80) ? 1 : 0;
        }
    }
    EXPECT_GT(bars, 20) << "no member bars drawn in " << shot;
}

TEST_F(Road, AfterTheTransferListTheRoadReadsTheClanPanelAndWearsTheClanCape) {
    ASSERT_TRUE(WalkTheWholeRoad()) << Output();

    const std::string out = Output();
    for (const char* line : {"clan: Keepers (Royal 1), 6/24 members, 3 online: Hero (Leader, online), Aria "
                             "(Asist, online), Bram "
                             "(Traine), Cato (Traine, online), Dara (Traine), Edda (Traine)",
                             "clan: the clan panel is closed",
                             "clan: Hero wears the Crimson Cape in the Gold Frame with the Lion"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
    EXPECT_LT(out.find("clan transfer: closed without moving"), out.find("clan: the clan panel is closed"));
    // Opening the panel asked for the member list once.
    int lists = 0;
    for (const auto& p : game_->Received("game")) {
        vnet::PacketReader reader(p.payload, true);
        lists += p.opcode == 90 && reader.ReadInt() == 7 ? 1 : 0;
    }
    EXPECT_EQ(lists, 1);

    // The picture of the zone shows the cape's gold frame on the player in the middle (the cloth's
    // crimson would not tell it from a monster's red).
    const fs::path shot = Shot("zone_clan_cape");
    ASSERT_FALSE(shot.empty()) << Output();
    Picture picture(shot);
    ASSERT_TRUE(picture.ok());
    int gold = 0;
    // Seen from the side the frame is a thin strip, so every pixel is looked at.
    for (float x = 760.f; x < 1160.f; x += 1.f) {
        for (float y = 440.f; y < 690.f; y += 1.f) {
            const Rgb p = picture.At({x, y});
            gold += p.r > 170 && p.g > 120 && p.g < 200 && p.b < 90 ? 1 : 0;
        }
    }
    EXPECT_GT(gold, 10) << "no framed clan cape drawn in " << shot;
}

// The client program run headless on a data folder, with every line it printed.
struct ProgramRun {
    int exitCode = -1;
    std::vector<std::string> lines;

    int Count(const std::string& fragment) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(fragment) != std::string::npos;
        }));
    }
    std::string All() const {
        std::string all;
        for (const auto& l : lines) {
            all += l + "\n";
        }
        return all;
    }
};

// The program paces its frames by the clock, so a loaded machine slows its road down in real
// time; each run gets well over the minute the whole road takes, and two runs stay inside the
// test's own limit of 600 s.
ProgramRun RunClientProgram(const fs::path& data, const fs::path& deployment) {
    const std::string command = std::string(VC_CLIENT_EXE) + " --headless --timeout 270 --data-dir " +
                                data.string() + " --deployment " + deployment.string() + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::string line;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        if (c == '\n') {
            run.lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST_F(Road, TheRoadReadsTheCharacterPanelThenLeavesThroughServerSelectAndComesBack) {
    ASSERT_TRUE(WalkTheWholeRoad()) << Output();
    const std::string out = Output();
    for (const char* line :
         {"settings: taps the background sounds slider", "settings: the settings window is closed",
          // Hiding the interface from the settings and bringing it back with five taps in the middle.
          "restore: Hide UI faded the interface to 0%, the settings window is closed",
          "restore: 5 taps in the middle of the screen brought the interface back",
          "character info: Hero (ORC, Warrior), level 10", "character info: strength 10 -> 11",
          "target detail: Aria (3001) is the target",
          "target detail: the panel offers an invitation, a message, the equipment",
          "target detail: Aria wears Leather Cap(+0) in slot 1", "Warrior's Blade(+0) in slot 6",
          "target detail: the equipment window is closed",
          "exit: the information bar says \"You can use the Server Select feature every 5 minutes.\"",
          "exit: leaves the game server for server select", "exit: Hero is back in the zone",
          // The stat presets, opened from the tab: saved, reset away and given back by the server.
          "stat presets: saves the first line as STR:11 - HP:10 - DEX:10 - MP:10 - INT:10",
          "stat presets: the reset leaves stats 10 10 10 10 10, free points 3",
          "stat presets: the server gives stats 11 10 10 10 10, free points 2 (as saved)"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
    const auto game = game_->Received("game");
    const auto count = [&game](uint16_t opcode) {
        return std::count_if(game.begin(), game.end(),
                             [opcode](const auto& p) { return p.opcode == opcode; });
    };
    EXPECT_EQ(count(40), 1) << "one stat point spent";
    EXPECT_EQ(count(38), 1) << "one look at Aria's equipment";
    EXPECT_EQ(count(41), 1) << "the stat points taken back once";
    const auto set = std::find_if(game.begin(), game.end(), [](const auto& p) { return p.opcode == 44; });
    ASSERT_NE(set, game.end()) << "the preset's activation";
    ASSERT_GE(set->payload.size(), 7u);
    EXPECT_EQ(std::vector<uint8_t>(set->payload.begin() + 2, set->payload.begin() + 7),
              (std::vector<uint8_t>{11, 10, 10, 10, 10}));
    EXPECT_EQ(count(20), 2) << "the game started twice: before and after server select";
    EXPECT_EQ(Count("player: retries"), 0) << Output();
    for (const char* shot : {"zone_character_info", "zone_target_detail", "zone_other_character_info",
                             "zone_stat_presets", "zone_exit_panel", "zone_exit_refused"}) {
        EXPECT_FALSE(Shot(shot).empty()) << shot;
    }
}

TEST_F(Road, ASecondRunOnTheSameDataFolderReachesTheZoneToo) {
    StartServers();
    const ProgramRun first = RunClientProgram(root_ / "data", root_ / "deployment.json");
    ASSERT_EQ(first.exitCode, 0) << first.All();
    ASSERT_EQ(first.Count("client: the character is in the zone"), 1) << first.All();

    const ProgramRun second = RunClientProgram(root_ / "data", root_ / "deployment.json");
    ASSERT_EQ(second.exitCode, 0) << second.All();
    EXPECT_EQ(second.Count("client: the character is in the zone"), 1) << second.All();
    // What the folder remembers: the consent, the patched content, the login and the server.
    EXPECT_EQ(second.Count("screen: privacy consent"), 0) << second.All();
    EXPECT_EQ(second.Count("In-game download"), 0) << second.All();
    EXPECT_EQ(second.Count("player: presses AccountID"), 0) << second.All();
    // Once into the zone and once more after the road's last leg leaves through server select.
    EXPECT_EQ(second.Count("player: presses BtnLogin"), 2) << second.All();
    EXPECT_EQ(second.Count("player: presses Header"), 0) << "the remembered server is chosen already";
    EXPECT_EQ(second.Count("player: presses BtnConnect"), 2) << second.All();
    EXPECT_EQ(second.Count("screen: character create"), 0) << "the character made by the first run";
    EXPECT_EQ(second.Count("player: retries"), 0) << second.All();
    // The stored content is used as it is, its animated start background included.
    EXPECT_EQ(second.Count("[ERROR]"), 0) << second.All();
    EXPECT_EQ(second.Count("start screen: shows its animated background"), 1) << second.All();
}

TEST_F(Road, TheRoadThroughTheWebLoginReachesTheZone) {
    webLogin_ = true;
    PlayUntil(RoadScreen::Zone, 150.0);
    ASSERT_EQ(client_->screen(), RoadScreen::Zone) << Output();
    auto* service = dynamic_cast<testserver::HttpRole*>(front_->Find("https"));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Server()->CountRequests("/api/Login/Login"), 1u) << Output();
    EXPECT_TRUE(front_->Received("login").empty()) << "the login server hears nothing on this road";
    EXPECT_TRUE(Sent(game_->Received("game"), 1, "road-key")) << "the web reply's key opens the game server";
    EXPECT_EQ(Count("player: retries"), 0) << Output();
    EXPECT_EQ(Output().find("secret"), std::string::npos);
}

TEST_F(Road, ALoginThatEndsBackOnTheLoginScreenIsTriedAgainAndSaysSo) {
    webLogin_ = true;
    webApiUrl_ = "https://127.0.0.1:1/api";  // nothing listens there: each login ends on the error box
    PlayUntil(RoadScreen::Zone, 30.0);
    EXPECT_NE(client_->screen(), RoadScreen::Zone);
    const int presses = Count("player: presses BtnLogin");
    ASSERT_GE(presses, 2) << Output();
    EXPECT_EQ(Count("player: retries the login"), presses - 1) << Output();
}

// The int32 right after the opcode of a recorded payload.
int32_t FirstInt(const testserver::RecordedPayload& p) {
    if (p.payload.size() < 6) {
        return 0;
    }
    return static_cast<int32_t>(p.payload[2] | (p.payload[3] << 8) | (p.payload[4] << 16) |
                                (static_cast<uint32_t>(p.payload[5]) << 24));
}

TEST_F(Road, InTheZoneTheRoadWalksToAMonsterSelectsItAndAttacksItUntilItIsDead) {
    // Where the units and the bars stood on the screen when the picture of the target was taken.
    std::map<std::string, engine::Vector2> onScreen;
    // Half the height a unit's body takes on screen, in pixels.
    std::map<std::string, float> halfHeight;
    std::map<std::string, std::string> barTexts;
    auto where = [](const engine::GameObject& unit) -> std::optional<engine::Vector2> {
        const engine::Camera* camera = engine::Camera::main();
        const engine::GameObject* body = nullptr;
        for (const engine::Renderer* r : unit.GetComponentsInChildren<engine::Renderer>()) {
            body = r->gameObject().name() == "Body" ? &r->gameObject() : body;
        }
        if (camera == nullptr || body == nullptr) {
            return std::nullopt;
        }
        const engine::Vector3 p = camera->WorldToScreenPoint(body->transform().position());
        return engine::Vector2{p.x, p.y};
    };
    auto heightOf = [](const engine::GameObject& unit) {
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 feet = camera->WorldToScreenPoint(unit.transform().position());
        const engine::Vector3 head =
            camera->WorldToScreenPoint(unit.transform().position() + engine::Vector3{0.0f, 1.8f, 0.0f});
        return std::max(12.0f, std::abs(head.y - feet.y) / 2.0f);
    };
    PlayUntil(RoadScreen::Zone, 150.0, [&](RoadScreen moment) {
        if (moment != RoadScreen::ZoneTarget) {
            return;
        }
        game::MainPlayer* me = game::MainPlayer::Instance();
        game::UnitController* units = game::UnitController::instance();
        if (me == nullptr || units == nullptr || me->SelectedTarget() == nullptr) {
            return;
        }
        if (auto p = where(me->gameObject())) {
            onScreen["local player"] = *p;
            halfHeight["local player"] = heightOf(me->gameObject());
        }
        // The bars as they stood: their texts, and a point inside each health fill near its left end.
        auto fillPoint = [](const engine::ui::Image* fill) {
            const engine::ui::Rect r = engine::ui::RectTransform::Of(fill->gameObject())->worldRect();
            return engine::Vector2{r.x + 12.f, r.y + r.height / 2.f};
        };
        if (game::UIStateBar* state = game::UIStateBar::instanceSafely(); state && state->_imgHpFill) {
            barTexts["state name"] = state->_txtCharacterName->text();
            barTexts["state health"] = state->_txtHP->text();
            barTexts["own health"] =
                std::to_string(me->iCurrentHealth.Value()) + "/" + std::to_string(me->iMaxHealth.Value());
            onScreen["state bar health"] = fillPoint(state->_imgHpFill.get());
        }
        game::UITargetBar* bar = game::UITargetBar::instanceSafely();
        if (bar != nullptr && bar->ActiveBar() != nullptr && bar->gameObject().activeInHierarchy()) {
            barTexts["target name"] = bar->ActiveBar()->TxtName->text();
            barTexts["target layout"] = std::to_string(bar->ActiveLayout());
            onScreen["target bar health"] = fillPoint(bar->ActiveBar()->ImgFill.get());
        }
        if (auto p = where(me->SelectedTarget()->gameObject())) {
            onScreen["monster"] = *p;
            halfHeight["monster"] = heightOf(me->SelectedTarget()->gameObject());
        }
        for (const auto& [id, handle] : units->Units()) {
            if (handle && handle->IsPlayer()) {
                if (auto p = where(handle->gameObject())) {
                    onScreen["other player"] = *p;
                    halfHeight["other player"] = heightOf(handle->gameObject());
                }
            }
        }
        // The zone's extras the server sent on entering: the merchant's plate, the camp, the gate
        // and the newcomer mark.
        if (game::UIMerchantNamePlate* stall = game::UIMerchantNamePlate::instanceSafely();
            stall && stall->IsShown()) {
            int goods = 0;
            for (const auto& icon : stall->_itemBases) {
                goods += icon && icon->ItemID() != 0 ? 1 : 0;
            }
            barTexts["merchant"] =
                stall->_txtCharacterName->text() + " with " + std::to_string(goods) + " goods";
        }
        if (game::UIMilitaryCampController* camps = game::UIMilitaryCampController::instanceSafely();
            camps && camps->gameObject().activeInHierarchy()) {
            barTexts["camp"] = camps->_txtCurrentCamp->text();
        }
        if (auto* gate = engine::FindFirstObjectOfType<game::CSWGateController>(); gate && gate->_leftDoor) {
            const float yaw = gate->_leftDoor->transform().localRotation().eulerAngles().y;
            barTexts["gate"] = std::abs(yaw - 260.0f) < 1.0f ? "open" : "shut";
        }
        if (const game::NamePlateBehaviour* own = game::NamePlatesController::instance()->PlateOf(me);
            own && own->_imgBird) {
            barTexts["newcomer"] = own->_imgBird->gameObject().activeInHierarchy() ? "marked" : "unmarked";
        }
    });
    ASSERT_EQ(client_->screen(), RoadScreen::Zone) << Output();
    WalkZoneRoad(kZoneRoadBudgetSeconds);
    ASSERT_TRUE(client_->roadDone()) << Output();

    // The steps in order, each printed.
    const std::string out = Output();
    ASSERT_TRUE(
        InOrder(out, {"road: holds the movement stick toward Cave Bat", "road: lets go of the movement stick",
                      "road: taps Cave Bat", "road: Cave Bat (2002) is the target",
                      "road: presses Slash in slot 1 of the skill bar", "road: Slash is cooling down",
                      "road: presses Charged Blow in slot 2 of the skill bar", "road: casting Charged Blow",
                      "road: Charged Blow is cooling down", "road: presses the basic attack on Cave Bat",
                      "road: Cave Bat health ", "road: the server reports Cave Bat dead"}));

    // The other player is dressed in what the server says she wears, and every unit has its plate.
    game::UnitController* units = game::UnitController::instance();
    ASSERT_NE(units, nullptr);
    game::NamePlatesController* plates = game::NamePlatesController::instance();
    ASSERT_NE(plates, nullptr);
    bool dressed = false;
    for (const auto& [id, handle] : units->Units()) {
        if (auto* player = dynamic_cast<game::PlayerBase*>(handle.get())) {
            const game::UnitArmorBehaviour& armor = player->UnitArmorBehaviour;
            dressed = armor.HandWeapon(game::HandType::RightHand) != nullptr &&
                      armor.HandWeapon(game::HandType::LeftHand) != nullptr &&
                      armor.EquipedArmor(game::ArmorPartType::HELMET) != nullptr;
        }
        const game::NamePlateBehaviour* plate = handle ? plates->PlateOf(handle.get()) : nullptr;
        ASSERT_NE(plate, nullptr) << id;
        EXPECT_EQ(plate->_txtName->text(), handle->strName);
    }
    EXPECT_TRUE(dressed) << "the other player wears no blade, shield and cap";
    ASSERT_NE(plates->PlateOf(game::MainPlayer::Instance()), nullptr);

    // The server heard the walk, the selection and the strikes.
    const auto game = game_->Received("game");
    int moves = 0;
    bool selected = false;
    int strikes = 0;
    for (const auto& p : game) {
        moves += p.opcode == 30 ? 1 : 0;
        selected = selected || (p.opcode == 36 && FirstInt(p) == 2002);
        strikes += p.opcode == 31 && FirstInt(p) == 2002 ? 1 : 0;
    }
    EXPECT_GE(moves, 3) << out;
    EXPECT_TRUE(selected) << out;
    EXPECT_GE(strikes, 3) << out;

    // The state bar shows the local player, the target bar the monster in the monster layout.
    EXPECT_EQ(barTexts["state name"], "Hero") << out;
    EXPECT_EQ(barTexts["state health"], barTexts["own health"]) << out;
    EXPECT_EQ(barTexts["target name"], "Cave Bat") << out;
    EXPECT_EQ(barTexts["target layout"], "0") << out;
    // A slot with nothing left on offer shows no icon.
    EXPECT_EQ(barTexts["merchant"], "Mira with 2 goods") << out;
    EXPECT_EQ(barTexts["camp"], "North Camp") << out;
    EXPECT_EQ(barTexts["gate"], "open") << out;
    EXPECT_EQ(barTexts["newcomer"], "marked") << out;

    // The picture of the target shows each unit where it stands, in the colour of its kind, and the
    // health fills of both bars.
    const fs::path shot = Shot("zone_target");
    ASSERT_FALSE(shot.empty()) << out;
    Picture picture(shot);
    ASSERT_TRUE(picture.ok());
    struct Look {
        const char* unit;
        std::function<bool(Rgb)> kind;
    };
    const Look looks[] = {
        {"local player", [](Rgb p) { return p.g > p.r + 30 && p.g > p.b; }},
        {"monster", [](Rgb p) { return p.r > p.g + 40 && p.r > p.b + 40; }},
        {"other player", [](Rgb p) { return p.b > p.r + 30 && p.b > p.g; }},
        {"state bar health", [](Rgb p) { return p.r > p.g + 60 && p.r > p.b + 60; }},
        {"target bar health", [](Rgb p) { return p.r > p.g + 60 && p.r > p.b + 60; }},
    };
    for (const Look& look : looks) {
        ASSERT_TRUE(onScreen.count(look.unit)) << look.unit << "\n" << out;
        const engine::Vector2 c = onScreen[look.unit];
        // A column as tall as the body stands on screen: a clan cape on a back turned to the camera,
        // a plate or a stall in front of its middle still leaves the head or the legs to be seen.
        const float reach = halfHeight.count(look.unit) ? halfHeight[look.unit] : 12.f;
        int hits = 0;
        for (float dx = -6.f; dx <= 6.f; dx += 2.f) {
            for (int step = -12; step <= 12; ++step) {
                hits +=
                    look.kind(picture.At({c.x + dx, c.y + reach * static_cast<float>(step) / 12.f})) ? 1 : 0;
            }
        }
        EXPECT_GT(hits, 10) << look.unit << " is not drawn at (" << c.x << ", " << c.y << ") in " << shot;
    }
}

TEST_F(Road, WithTwoGroupsTheRoadJoinsTheFirstServerOfTheFirstGroup) {
    // Only the first server of the first group is a game server; the others answer as a web server
    // would, so joining one of them cannot reach the zone.
    groups_ = [](std::uint16_t game, std::uint16_t http) {
        return std::vector<e2e::RoadServerGroup>{
            {"Local", "", {{"Local 1", game}, {"Local 2", http}}},
            {"Far", "", {{"Far 1", http}}},
        };
    };
    PlayUntil(RoadScreen::Zone, 150.0);
    ASSERT_EQ(client_->screen(), RoadScreen::Zone) << Output();
    EXPECT_EQ(Count("player: presses BtnConnect"), 1) << Output();
    EXPECT_EQ(Count("player: retries"), 0) << Output();
    EXPECT_TRUE(Sent(game_->Received("game"), 1, "road-key"));
}

// One component the running client must hold: how many there are and whether they are active.
struct Placed {
    const char* what;
    std::function<std::vector<engine::Component*>()> find;
    bool active;
};

template <class T>
std::function<std::vector<engine::Component*>()> All() {
    return [] {
        std::vector<engine::Component*> out;
        for (T* c : engine::FindObjectsOfType<T>(true)) {
            out.push_back(c);
        }
        return out;
    };
}

std::string CheckPlaced(const std::vector<Placed>& table) {
    std::string wrong;
    for (const Placed& p : table) {
        const auto found = p.find();
        if (found.size() != 1) {
            wrong += std::string(p.what) + ": " + std::to_string(found.size()) + " in the client\n";
        } else if (found[0]->gameObject().activeInHierarchy() != p.active) {
            wrong += std::string(p.what) + (p.active ? ": inactive\n" : ": active\n");
        }
    }
    return wrong;
}

TEST_F(Road, TheRunningClientHoldsEveryComponentWhereItBelongsAndEachWorks) {
    setup_.serverBundleId = 2;
    setup_.errorLine = "The local game server says hello on its error line";
    std::string atLogin;
    std::string whileLoading;
    std::string loadingTip;
    PlayUntil(RoadScreen::Zone, 150.0, [&](RoadScreen s) {
        if (s == RoadScreen::Login) {
            atLogin = CheckPlaced({
                {"login screen", All<game::UILoginController>(), true},
                {"login notices", All<game::UILoginNoticeController>(), true},
                {"transition picture", All<game::UITransactionImageController>(), true},
                {"content-pack panel", All<game::UIDlcPanelController>(), false},
            });
            auto* notices = game::UILoginNoticeController::instance();
            if (notices == nullptr || notices->_txtNotice1->text().empty()) {
                atLogin += "login notices: empty\n";
            }
            // The desktop has no anonymous sign-in service, so its button is not offered.
            auto* login = game::UILoginController::instanceSafely();
            if (login != nullptr && login->_btnSignWithGoogle &&
                login->_btnSignWithGoogle->gameObject().activeSelf()) {
                atLogin += "anonymous sign-in: offered with no service behind it\n";
            }
        } else if (s == RoadScreen::Loading) {
            whileLoading = CheckPlaced({{"loading screen", All<game::UILoadingScreenController>(), true}});
            loadingTip = game::UILoadingScreenController::instance()->_txtTips->text();
        }
    });
    ASSERT_EQ(client_->screen(), RoadScreen::Zone) << Output();
    EXPECT_EQ(atLogin, "");
    EXPECT_EQ(whileLoading, "");
    const std::vector<Placed> runLong = {
        {"bundle loader", All<game::NewBundleLoader>(), true},
        {"item tables", All<game::ItemsController>(), true},
        {"login connection", All<game::LoginClientController>(), true},
        {"game connection", All<game::GameClientController>(), true},
        {"game controller", All<game::GameController>(), true},
        {"sound controller", All<game::SoundController>(), true},
        {"settings controller", All<game::SettingsController>(), true},
        {"settings window", All<game::UISettingsController>(), false},
        {"picture downloads", All<game::ImageDownloadController>(), true},
        {"web requests", All<game::WebApiController>(), true},
        {"message boxes", All<game::UIMessageBoxController>(), true},
        {"error line", All<game::UIErrorMessages>(), true},
        {"item-list box", All<game::UIItemListMessageBox>(), false},
        {"quantity box", All<game::UIQuantityMessageBox>(), false},
        {"unit registry", All<game::UnitController>(), true},
        {"zone scene controller", All<game::SceneController>(), true},
        {"loading screen", All<game::UILoadingScreenController>(), false},
    };
    EXPECT_EQ(CheckPlaced(runLong), "");

    // The server's own tables: its bundle id chose them, so the loading screen's tips are its own.
    EXPECT_NE(Output().find("SelectedServer:2"), std::string::npos) << Output();
    EXPECT_TRUE(loadingTip == "Welcome to the second realm!" ||
                loadingTip == "Events on this realm start every hour.")
        << "tip: " << loadingTip;

    // The server's error line reached the player, not a "target missing" line.
    auto* line = game::UIErrorMessages::instance();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->_txtErrorMessages->text(), setup_.errorLine);
    EXPECT_EQ(Output().find("missing"), std::string::npos) << Output();

    // The device report goes to the game server once the run time reaches its 900 s mark.
    EXPECT_FALSE(Sent(game_->Received("game"), 600));
    client_->Frame(900.f);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Sent(game_->Received("game"), 600) && std::chrono::steady_clock::now() < end) {
        client_->Frame(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(Sent(game_->Received("game"), 600)) << Output();
}

TEST_F(Road, PicturesOfTheLoginScreenServerListAndCharacterSelectShowTheirControls) {
    // Where the key controls were when each picture was taken, and the faces they may show.
    struct Seen {
        std::string screen;
        std::string what;
        engine::Vector2 at;
        std::initializer_list<engine::Color> faces;
    };
    std::vector<Seen> seen;
    // A point inside the control near its left edge, clear of its caption and its frame.
    auto centre = [](const auto& handle) {
        const engine::ui::Rect r = engine::ui::RectTransform::Of(handle->gameObject())->worldRect();
        return engine::Vector2{r.x + 8.f, r.y + r.height / 2.f};
    };
    bool sawSelect = false;
    PlayUntil(RoadScreen::CharacterSelect, 120.0, [&](RoadScreen s) {
        game::UILoginController* login = game::UILoginController::instanceSafely();
        if (login == nullptr) {
            return;
        }
        if (s == RoadScreen::Login) {
            seen.push_back({"login", "Login", centre(login->_btnLogin), kMainFaces});
            seen.push_back({"login", "account field", centre(login->_inputID), kFieldFaces});
            seen.push_back({"login", "password field", centre(login->_inputPW), kFieldFaces});
        } else if (s == RoadScreen::ServerList) {
            seen.push_back({"server_list", "Connect", centre(login->_btnConnect), kMainFaces});
        } else if (s == RoadScreen::CharacterSelect && !sawSelect) {
            sawSelect = true;
            game::UICharacterSelectController* select = game::UICharacterSelectController::instanceSafely();
            ASSERT_NE(select, nullptr);
            seen.push_back({"character_select", "Start", centre(select->_btnStartCreate), kMainFaces});
            seen.push_back({"character_select", "Exit", centre(select->_btnExit), kRefuseFaces});
        }
    });
    ASSERT_EQ(client_->screen(), RoadScreen::CharacterSelect) << Output();
    ASSERT_FALSE(seen.empty());

    for (const Seen& s : seen) {
        const fs::path file = Shot(s.screen);
        ASSERT_FALSE(file.empty()) << s.screen;
        Picture picture(file);
        ASSERT_TRUE(picture.ok()) << file;
        const Rgb p = picture.At(s.at);
        EXPECT_TRUE(NearAny(p, s.faces)) << s.screen << " " << s.what << " at " << s.at.x << "," << s.at.y
                                         << " is " << p.r << "," << p.g << "," << p.b;
    }
}

TEST_F(Road, InTheZoneTheRoadOpensTheBagEquipsTheSwordFromItsTooltipAndUsesAPotion) {
    struct Seen {
        std::string screen;
        std::string what;
        engine::Vector2 at;
        std::vector<engine::Color> faces;
        bool is = true;
    };
    std::vector<Seen> seen;
    auto left = [](const engine::GameObject& object) {
        const engine::ui::Rect r = engine::ui::RectTransform::Of(object)->worldRect();
        return engine::Vector2{r.x + 6.f, r.y + r.height / 2.f};
    };
    auto centre = [](const engine::GameObject& object) {
        return engine::ui::RectTransform::Of(object)->worldRect().center();
    };
    const engine::Color well = engine::Color::FromBytes(36, 43, 58);
    auto look = [&](RoadScreen moment) {
        game::UIInventoryController* bag = game::UIInventoryController::instanceSafely();
        game::UIItemTooltipController* tooltip = game::UIItemTooltipController::instanceSafely();
        if (bag == nullptr || tooltip == nullptr) {
            return;
        }
        if (moment == RoadScreen::ZoneInventory) {
            seen.push_back(
                {"zone_inventory", "an empty bag slot", left(bag->_itemList[30]->gameObject()), {well}});
            seen.push_back({"zone_inventory",
                            "the sword's icon",
                            centre(bag->_itemList[14]->_imgIcon->gameObject()),
                            {well},
                            false});
            seen.push_back({"zone_inventory", "the close button",
                            left(bag->gameObject().GetComponent<game::UIWindow>()->_btnClose->gameObject()),
                            kRefuseFaces});
        } else if (moment == RoadScreen::ZoneItemTooltip) {
            seen.push_back(
                {"zone_item_tooltip", "Equip", left(tooltip->_btnEquip._btn->gameObject()), kMainFaces});
            seen.push_back({"zone_item_tooltip", "the tooltip's close button",
                            left(tooltip->_btnClose->gameObject()), kRefuseFaces});
        }
    };
    PlayUntil(RoadScreen::Zone, 150.0, look);
    ASSERT_EQ(client_->screen(), RoadScreen::Zone) << Output();
    WalkZoneRoad(kZoneRoadBudgetSeconds);
    ASSERT_TRUE(client_->roadDone()) << Output();

    const std::string out = Output();
    ASSERT_TRUE(InOrder(
        out,
        {"inventory: slot 14: Warrior's Blade", "inventory: 14 items, 17 free bag slots, 1,084,817 coins",
         "tooltip: Warrior's Blade", "tooltip: Attack Power : 18",
         "inventory: the server updates slot 14: empty",
         "inventory: the server updates slot 6: Warrior's Blade",
         "inventory: uses HP Potion (Small) x25 on itself",
         "inventory: the server updates slot 16: HP Potion (Small) x24", "inventory: the bag is closed"}));
    // What the server heard: the swap of the sword into the right hand and the potion on the player.
    const auto game = game_->Received("game");
    bool swapped = false;
    bool drank = false;
    for (const auto& p : game) {
        const std::vector<uint8_t> swap = {52, 0, 1, 0, 0, 0, 14, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0};
        // Payloads are recorded as they came off the wire, padded to the cipher's blocks.
        swapped = swapped || (p.payload.size() >= swap.size() &&
                              std::equal(swap.begin(), swap.end(), p.payload.begin()));
        drank = drank || (p.opcode == 35 && p.payload.size() > 18 && p.payload[18] == 16);
    }
    EXPECT_TRUE(swapped) << Output();
    EXPECT_TRUE(drank) << Output();

    ASSERT_EQ(seen.size(), 5u) << Output();
    for (const Seen& s : seen) {
        const fs::path file = Shot(s.screen);
        ASSERT_FALSE(file.empty()) << s.screen;
        Picture picture(file);
        ASSERT_TRUE(picture.ok()) << file;
        const Rgb p = picture.At(s.at);
        const bool near =
            std::any_of(s.faces.begin(), s.faces.end(), [p](engine::Color c) { return Near(p, Bytes(c)); });
        EXPECT_EQ(near, s.is) << s.screen << " " << s.what << " at " << s.at.x << "," << s.at.y << " is "
                              << p.r << "," << p.g << "," << p.b;
    }
}

TEST_F(Road, AtTheAnvilTheUpgradeWindowUpgradesTheAxeWithAScrollAgainstTheGameServer) {
    PlayUntil(RoadScreen::Zone, 150.0);
    ASSERT_EQ(client_->screen(), RoadScreen::Zone) << Output();
    game::UIInventoryController* bag = game::UIInventoryController::instanceSafely();
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(FramesUntil([bag] { return !bag->UserItems().empty(); })) << Output();
    // The anvil's "Open" button.
    ASSERT_TRUE(game::WorldServices::OpenUpgradeSelect);
    game::WorldServices::OpenUpgradeSelect();
    game::UIItemUpgradeSelect* select = game::UIItemUpgradeSelect::instance();
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(FramesUntil([select] { return select->gameObject().activeInHierarchy(); }));
    select->_btnItemUpgrade->onClick.Invoke();
    game::UIItemUpgradeController* window = game::UIItemUpgradeController::instance();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(FramesUntil([window] { return window->gameObject().activeInHierarchy(); }));
    EXPECT_FALSE(select->gameObject().activeInHierarchy());

    constexpr int32_t kAxeSlot = 21;
    constexpr int32_t kScrollSlot = 18;
    constexpr int32_t kAxe = 130110000;
    auto widget = [window](int32_t slot) -> game::UIItemBasev2& {
        return *window->_inventoryItems[static_cast<std::size_t>(slot -
                                                                 game::UIInventoryController::kBagFirst)];
    };
    ASSERT_EQ(widget(kAxeSlot).ItemID(), kAxe);
    for (int32_t slot : {kAxeSlot, kScrollSlot}) {
        window->PointerUpUpgradeItem(widget(slot));
        window->PointerUpUpgradeItem(widget(slot));
    }
    ASSERT_TRUE(FramesUntil([window] { return window->_txtUpgradeRate->text() != "-"; })) << Output();
    EXPECT_EQ(window->_txtUpgradeRate->text(), "%25.0");
    EXPECT_EQ(window->_txtNeedCoins->text(), "150,000");

    window->_btnOK->onClick.Invoke();
    game::UIMessageBox* box = window->_confirmBox.get();
    ASSERT_NE(box, nullptr);
    box->OnOkClicked();
    ASSERT_TRUE(FramesUntil([bag] {
        const game::UserItemData* axe = bag->GetUserItem(kAxeSlot);
        const game::UserItemData* scrolls = bag->GetUserItem(kScrollSlot);
        return axe != nullptr && axe->ItemID == kAxe + 1 && scrolls != nullptr && scrolls->Count == 2;
    })) << Output();
    EXPECT_EQ(window->_resultItemBase->ItemID(), kAxe + 1);
    EXPECT_EQ(widget(kAxeSlot).ItemID(), kAxe + 1) << "the window's bag is redrawn by the slot updates";
    ASSERT_TRUE(FramesUntil([window] { return !window->_isLinePlaying && !window->_coversClosed; }));

    // What the server heard: the quote and the upgrade, both naming the axe's and the scroll's slots.
    int quotes = 0;
    int runs = 0;
    for (const auto& p : game_->Received("game")) {
        if (p.opcode != vnet::Packets::ITEM_UPGRADE || p.payload.size() < 17) {
            continue;
        }
        const int32_t sub = p.payload[2];
        EXPECT_EQ(p.payload[6], kAxeSlot);
        EXPECT_EQ(p.payload[11], kScrollSlot);
        quotes += sub == 0;
        runs += sub == 2;
    }
    EXPECT_GE(quotes, 1);
    EXPECT_EQ(runs, 1);
    window->gameObject().GetComponent<game::UIWindow>()->Close();
}

// Whether the information bar shows `line`.
bool InfoBarShows(const std::string& line) {
    const game::UIInfoBarController* bar = game::UIInfoBarController::instanceSafely();
    if (bar == nullptr) {
        return false;
    }
    return std::any_of(bar->_txtLines.begin(), bar->_txtLines.end(), [&line](const auto& text) {
        return text && text->text().find(line) != std::string::npos;
    });
}

TEST_F(Road, TheWarehouseKeepersItemSealAsksForTheCodeThenSealsTheShieldAndRefusesAnUnsealItCannotPay) {
    PlayUntil(RoadScreen::Zone, 150.0);
    ASSERT_EQ(client_->screen(), RoadScreen::Zone) << Output();
    game::UIInventoryController* bag = game::UIInventoryController::instanceSafely();
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(FramesUntil([bag] { return !bag->UserItems().empty(); })) << Output();

    // What the keeper's talk zone sends when its Open is pressed; the server answers with the keeper's type.
    game::GameSend::Send(vnet::Packets::NPC_INTERACTION, int32_t{0}, int32_t{1004});
    game::UIWarehouseMenu* menu = game::UIWarehouseMenu::instance();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(FramesUntil([menu] { return menu->gameObject().activeInHierarchy(); })) << Output();
    menu->_btnItemSealUnseal->onClick.Invoke();
    game::UIItemSealController* seal = game::UIItemSealController::instance();
    ASSERT_NE(seal, nullptr);
    ASSERT_TRUE(FramesUntil([seal] { return seal->gameObject().activeInHierarchy(); }));
    EXPECT_FALSE(menu->gameObject().activeInHierarchy());

    // A wrong code is refused and asked for again; the right one opens the window.
    auto enterCode = [&](const std::string& code) {
        game::UIMessageBox* box = seal->_passwordBox.get();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->GetInputField(), nullptr);
        box->GetInputField()->SetText(code);
        box->OnOkClicked();
    };
    enterCode("111111");
    ASSERT_TRUE(FramesUntil([seal] { return !seal->IsWaiting(); })) << Output();
    EXPECT_TRUE(seal->_itemSealPasswordPanel->activeSelf());
    enterCode("246810");
    ASSERT_TRUE(FramesUntil([seal] { return !seal->_itemSealPasswordPanel->activeSelf(); })) << Output();
    EXPECT_EQ(Output().find("246810"), std::string::npos) << "the seal code is never printed";

    constexpr int32_t kShieldSlot = 15;
    auto widget = [seal](int32_t slot) -> game::UIItemBasev2& {
        return *seal->_inventoryItems[static_cast<std::size_t>(slot -
                                                               game::UIInventoryController::kBagFirst)];
    };
    auto sealOnce = [&] {
        seal->AddSealableItem(widget(kShieldSlot));
        ASSERT_EQ(seal->_sealableItem->ItemID(), 160110000);
        seal->_btnSeal->onClick.Invoke();
        game::UIMessageBox* confirm = nullptr;
        for (game::UIMessageBox* b : engine::FindObjectsOfType<game::UIMessageBox>()) {
            if (b->_txtTittle && b->_txtTittle->text() == game::UIItemSealController::kConfirmTitle &&
                !b->isClosing()) {
                confirm = b;
            }
        }
        ASSERT_NE(confirm, nullptr);
        confirm->OnOkClicked();
        EXPECT_FALSE(seal->_btnSeal->interactable());
        ASSERT_TRUE(FramesUntil([seal] { return !seal->IsWaiting(); })) << Output();
    };
    sealOnce();
    EXPECT_EQ(bag->GetUserItem(kShieldSlot)->Flag, 1) << Output();
    EXPECT_TRUE(InfoBarShows(game::UIItemSealController::kSealed));
    EXPECT_TRUE(seal->_sealableItem->IsEmptySlot());
    // The fee left 234,567 coins: the unseal is refused, and shown as refused.
    sealOnce();
    EXPECT_EQ(bag->GetUserItem(kShieldSlot)->Flag, 1);
    EXPECT_TRUE(InfoBarShows(game::UIItemSealController::kUnsealFailed));
    {
        std::lock_guard lock(linesMutex_);
        EXPECT_NE(std::find_if(serverLines_.begin(), serverLines_.end(),
                               [](const std::string& l) {
                                   return l.find("refused: too few coins") != std::string::npos;
                               }),
                  serverLines_.end());
    }
    seal->gameObject().GetComponent<game::UIWindow>()->Close();
}

TEST_F(Road, TheMerchantSearchListsTheStallsGoodsFiltersAndSortsThemAndLeadsToTheStall) {
    PlayUntil(RoadScreen::Zone, 150.0);
    ASSERT_EQ(client_->screen(), RoadScreen::Zone) << Output();
    // The bag's merchant search item asks for the list through this.
    ASSERT_TRUE(game::InventoryHooks::OpenItemSearch);
    game::InventoryHooks::OpenItemSearch();
    game::UIItemSearchController* search = game::UIItemSearchController::instance();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(FramesUntil([search] { return search->gameObject().activeInHierarchy(); })) << Output();
    auto ids = [search] {
        std::vector<int32_t> out;
        for (const auto& record : *search->_shownItems) {
            out.push_back(record.ItemID);
        }
        return out;
    };
    // Mira's stall: the shield, the HP potions and the MP potions she has run out of, by item id.
    EXPECT_EQ(ids(), (std::vector<int32_t>{160110000, 389010000, 389020000}));
    game::UIItemSearchLineElement& shield = *search->_lineElements[0];
    EXPECT_TRUE(shield.gameObject().activeInHierarchy());
    EXPECT_NE(shield._txtItemName->text().find("Round Shield"), std::string::npos);
    EXPECT_EQ(shield._txtItemPrice->text(), "9,000");
    EXPECT_EQ(shield._txtUserName->text(), "Mira");

    search->_inpItemSearch->SetText("potion (small)");
    search->_btnRefresh->onClick.Invoke();
    EXPECT_EQ(ids(), (std::vector<int32_t>{389010000, 389020000}));
    search->_btnAsc->onClick.Invoke();
    EXPECT_EQ(ids(), (std::vector<int32_t>{389020000, 389010000}));
    search->_lineElements[0]->_btnTP->onClick.Invoke();
    ASSERT_TRUE(FramesUntil([this] {
        std::lock_guard lock(linesMutex_);
        return std::any_of(serverLines_.begin(), serverLines_.end(), [](const std::string& l) {
            return l.find("world: the merchant search asks to go to stall 7001") != std::string::npos;
        });
    })) << Output();
    search->_btnClose->onClick.Invoke();
}

TEST_F(Road, TheDropSearchFindsTheMonstersThatDropAShieldAndOpensTheBatsDropGroup) {
    PlayUntil(RoadScreen::Zone, 150.0);
    ASSERT_EQ(client_->screen(), RoadScreen::Zone) << Output();
    game::UILeftTopButtonsController* fan = game::UILeftTopButtonsController::instance();
    ASSERT_NE(fan, nullptr);
    ASSERT_TRUE(fan->_btnDrops->interactable());
    fan->_btnDrops->onClick.Invoke();
    game::UIDropSearchController* drops = game::UIDropSearchController::instance();
    ASSERT_NE(drops, nullptr);
    ASSERT_TRUE(FramesUntil([drops] { return drops->gameObject().activeInHierarchy(); }));
    // The packed drop tables reached the index through the game data bundle.
    ASSERT_EQ(drops->_monsters.size(), 4u) << Output();

    drops->_toggleItemName->SetIsOn(true);
    drops->Search("round shield");
    std::vector<std::string> found;
    for (const auto& m : drops->ShownMonsters()) {
        found.push_back(m.NpcName);
    }
    // Only inside the bat's and the dire wolf's drop group.
    EXPECT_EQ(found, (std::vector<std::string>{"Cave Bat", "Dire Wolf"}));
    game::UIDropMonsterLine& bat = *drops->_monsterLines[0];
    EXPECT_EQ(bat._txtMonsterName->text(), "Cave Bat (Tolvek Keep)");
    bat._toggle->SetIsOn(true);
    std::vector<int32_t> shown;
    for (const auto& d : *drops->_drops) {
        shown.push_back(d.ID);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{501, 389010000, 330110000}));
    drops->_dropItemBases[0]->_button->onClick.Invoke();
    shown.clear();
    for (const auto& d : *drops->_drops) {
        shown.push_back(d.ID);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{160110000, 120110000}));
    EXPECT_EQ(drops->_dropItemBases[0]->_txtPercent->text(), "<color=green>%8.0");
    drops->Hide();
    ASSERT_TRUE(FramesUntil([drops] { return !drops->gameObject().activeInHierarchy(); }));

    // The target bar's drop button opens the window on the rat.
    ASSERT_TRUE(game::UITargetBar::ShowDropByNpcID);
    game::UITargetBar::ShowDropByNpcID(2001);
    ASSERT_TRUE(FramesUntil([drops] { return drops->gameObject().activeInHierarchy(); }));
    ASSERT_FALSE(drops->_drops->empty());
    EXPECT_EQ(drops->_drops->front().ID, 502);
    drops->Hide();
}

}  // namespace

TEST_F(Road, InTheFirstZoneTheCompanionHuntsStopsWhenAskedAndTheAntiMacroQuestionIsAnswered) {
    ASSERT_TRUE(WalkTheWholeRoad()) << Output();
    const std::string out = Output();
    ASSERT_TRUE(InOrder(
        out,
        {"road: the server reports Cave Bat dead",
         // The attacks come from the skill tree the panel opened beside it.
         "road: drags Throwing Axes from the skill tree onto the companion's attack slot 1",
         "road: drags Charged Blow from the skill tree onto the companion's attack slot 3",
         "road: the companion's attack slots hold Throwing Axes, Slash, Charged Blow",
         "road: presses Start on the companion (60 minutes left)", "road: the companion hunts within 40 of",
         "road: presses Stop on the companion", "road: the companion stopped: "}));
    EXPECT_EQ(out.find("road: the companion stopped: 0 skill uses"), std::string::npos) << out;

    // The server heard the start, the keep-alive, the skills wrapped as the companion's and the stop.
    std::map<int32_t, int> genie;
    for (const auto& p : game_->Received("game")) {
        if (p.opcode == 410) {
            ++genie[FirstInt(p)];
        }
    }
    EXPECT_EQ(genie[0], 1) << out;
    EXPECT_GE(genie[2], 1) << out;
    EXPECT_GE(genie[100], 1) << out;
    EXPECT_EQ(genie[1], 1) << out;
    EXPECT_FALSE(game::GenieController::GenieStarted);
    EXPECT_FALSE(Shot("zone_auto_hunt").empty()) << out;
    EXPECT_FALSE(Shot("zone_auto_hunt_detail").empty()) << out;

    // The question was reported shown once and answered right; skills are free again.
    int shown = 0;
    for (const auto& p : game_->Received("game")) {
        shown += Sent({p}, 530, "Show") ? 1 : 0;
    }
    EXPECT_EQ(shown, 1) << out;
    EXPECT_FALSE(Sent(game_->Received("game"), 530, "Failed")) << out;
    EXPECT_FALSE(game::UIRobotController::RobotActive);
    EXPECT_FALSE(Shot("zone_anti_macro").empty()) << out;
}

namespace {

TEST_F(Road, AfterTheSkillsTheRoadLearnsAShoutInTheTreeWearsItsBuffAndEquipsTheBarsQuickItem) {
    ASSERT_TRUE(WalkTheWholeRoad()) << Output();
    const std::string out = Output();
    ASSERT_TRUE(InOrder(out, {"road: presses Skills to open the skill tree",
                              "road: the skill tree shows 2 free points; picks Defence",
                              "road: War Cry is locked; spends a point in its category",
                              "road: the server's points make War Cry learnt (1 free left)",
                              "road: drags War Cry onto slot 6 of the skill bar",
                              "road: presses War Cry in slot 6", "road: the buff bar shows War Cry with ",
                              "road: presses the quick item Round Shield(+0) in slot 7",
                              "road: the quick item is worn in the left hand"}));
    // What the server heard: the point in the second category, the shout, and the shield's swap from
    // its bag slot into the left hand.
    bool upgraded = false;
    bool shouted = false;
    bool equipped = false;
    for (const auto& p : game_->Received("game")) {
        upgraded = upgraded || (p.opcode == 42 && FirstInt(p) == 1);
        shouted = shouted || (p.opcode == 32 && p.payload.size() > 9 && p.payload[6] == 0x5A &&
                              p.payload[7] == 0x9A && p.payload[8] == 0x01);
        const std::vector<uint8_t> swap = {52, 0, 1, 0, 0, 0, 15, 0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0};
        equipped = equipped || (p.payload.size() >= swap.size() &&
                                std::equal(swap.begin(), swap.end(), p.payload.begin()));
    }
    EXPECT_TRUE(upgraded) << out;
    EXPECT_TRUE(shouted) << out;
    EXPECT_TRUE(equipped) << out;
    EXPECT_FALSE(Shot("zone_skill_tree").empty()) << out;
    EXPECT_FALSE(Shot("zone_buff_bar").empty()) << out;
}

TEST_F(Road, InThePlainsTheRoadOpensTheChestFromItsTooltipAndItsPickedRewardArrivesInTheBag) {
    ASSERT_TRUE(WalkTheWholeRoad()) << Output();
    constexpr int32_t kChestSlot = 22;
    const std::string out = Output();
    ASSERT_TRUE(InOrder(
        out, {"upgrade: closes the upgrade window", "exchange: opens the bag",
              "exchange: taps Hunter's Chest in bag slot 22", "exchange: presses Exchange in the tooltip",
              "exchange: the chest offers MP Potion (Small) x10, Copper Ring(+0) x1, Silver Earring(+0) x1 "
              "(Select 1 Item(s))",
              "exchange: picks Copper Ring(+0)", "exchange: presses Exchange",
              "exchange: the bag's slot 22 holds Copper Ring(+0)", "exchange: closes the bag"}));
    EXPECT_FALSE(Shot("zone_exchange").empty()) << out;

    // What the server heard: the request and the one pick, both naming the chest's slot (the wire
    // pads a payload to whole cipher blocks).
    const std::vector<std::vector<uint8_t>> expected = {
        {220, 0, 1, 0, 0, 0, kChestSlot, 0xC0, 0x10, 0xAE, 0x35},
        {220, 0, 3, 0, 0, 0, kChestSlot, 0xC0, 0x10, 0xAE, 0x35, 1, 2, 0, 0, 0},
    };
    std::vector<std::vector<uint8_t>> heard;
    for (const auto& p : game_->Received("game")) {
        if (p.opcode == vnet::Packets::EXCHANGE_ITEM && heard.size() < expected.size()) {
            const std::size_t size = expected[heard.size()].size();
            heard.emplace_back(p.payload.begin(), p.payload.begin() + std::min(size, p.payload.size()));
        }
    }
    EXPECT_EQ(heard, expected);
}

// A bag widget of a window dragged onto its drop zone and let go there.
template <class Window, class Drag, class Up>
void DropOnZone(Window& window, game::UIItemBasev2& from, Drag drag, Up up) {
    engine::ui::PointerEventData pointer;
    (window.*drag)(from, pointer);
    window._moveArea->IsHover = true;
    (window.*up)(from);
    window._moveArea->IsHover = false;
}

void ConfirmQuantity(game::UIQuantityMessageBox& box, int count) {
    box._inputField->SetText(std::to_string(count));
    box.OnOkClicked();
}

int Requests(const std::vector<testserver::RecordedPayload>& received, uint16_t opcode, int32_t sub) {
    return static_cast<int>(std::count_if(received.begin(), received.end(), [&](const auto& p) {
        return p.opcode == opcode && p.payload.size() >= 6 && p.payload[2] == sub;
    }));
}

TEST_F(Road, TheArtisansTalkOpensTheCombinationWhichPreviewsAndMakesANecklace) {
    PlayUntil(RoadScreen::Zone, 150.0);
    game::UIInventoryController* bag = game::UIInventoryController::instanceSafely();
    ASSERT_NE(bag, nullptr) << Output();
    ASSERT_TRUE(FramesUntil([bag] { return bag->GetUserItem(24) != nullptr; })) << Output();
    game::GameSend::Send(vnet::Packets::NPC_INTERACTION, int32_t{0}, int32_t{1005});
    game::UIShojinController* window = game::UIShojinController::instance();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(FramesUntil([window] { return window->gameObject().activeInHierarchy(); })) << Output();
    auto widget = [window](int32_t slot) -> game::UIItemBasev2& {
        return *window->_inventoryItems[static_cast<std::size_t>(slot -
                                                                 game::UIInventoryController::kBagFirst)];
    };
    constexpr int32_t kShardSlot = 24;
    constexpr int32_t kPotionSlot = 16;
    constexpr int32_t kNecklace = 320110000;
    DropOnZone(*window, widget(kShardSlot), &game::UIShojinController::OnDragging,
               &game::UIShojinController::OnPointerUp);
    ConfirmQuantity(*window->_quantityMessageBox, 2);
    DropOnZone(*window, widget(kPotionSlot), &game::UIShojinController::OnDragging,
               &game::UIShojinController::OnPointerUp);
    ConfirmQuantity(*window->_quantityMessageBox, 1);
    ASSERT_TRUE(FramesUntil([window] { return window->_txtRate->text() == "Rate : %25.00"; }))
        << window->_txtRate->text() << "\n"
        << Output();
    EXPECT_EQ(window->_previewItem->ItemID(), kNecklace);
    window->_btnCombination->onClick.Invoke();
    ASSERT_TRUE(FramesUntil([window] { return window->_resultItem->ItemID() == kNecklace; })) << Output();
    ASSERT_TRUE(FramesUntil([bag] {
        const game::UserItemData* shards = bag->GetUserItem(kShardSlot);
        return shards != nullptr && shards->Count == 3;
    })) << Output();
    const auto received = game_->Received("game");
    EXPECT_GE(Requests(received, vnet::Packets::SHOJIN_EXCHANGE, 2), 2) << "a preview after each drop";
    EXPECT_EQ(Requests(received, vnet::Packets::SHOJIN_EXCHANGE, 0), 1);
    window->gameObject().GetComponent<game::UIWindow>()->Close();
}

TEST_F(Road, TheGeneratorKeepersWindowSpinsThreeGeneratorsAutomaticallyIntoTheBag) {
    PlayUntil(RoadScreen::Zone, 150.0);
    game::UIInventoryController* bag = game::UIInventoryController::instanceSafely();
    ASSERT_NE(bag, nullptr) << Output();
    ASSERT_TRUE(FramesUntil([bag] { return bag->GetUserItem(24) != nullptr; })) << Output();
    game::GameSend::Send(vnet::Packets::NPC_INTERACTION, int32_t{0}, int32_t{1006});
    game::UIChaoticGeneratorController* window = game::UIChaoticGeneratorController::instance();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(FramesUntil([window] { return window->gameObject().activeInHierarchy(); })) << Output();
    constexpr int32_t kGeneratorSlot = 23;
    game::UIItemBasev2& stack = *window->_inventoryItems[static_cast<std::size_t>(
        kGeneratorSlot - game::UIInventoryController::kBagFirst)];
    DropOnZone(*window, stack, &game::UIChaoticGeneratorController::OnDrag,
               &game::UIChaoticGeneratorController::PointerUp);
    ConfirmQuantity(*window->_quantityMessageBox, 3);
    ASSERT_EQ(window->_exchangeItem->ItemCount(), 3);
    window->_toggleManuel->SetIsOn(false);
    window->_btnStart->onClick.Invoke();
    ASSERT_TRUE(FramesUntil([window, bag] {
        const game::UserItemData* generators = bag->GetUserItem(kGeneratorSlot);
        return !window->running && window->_exchangeItem->IsEmptySlot() && generators != nullptr &&
               generators->ItemID == 0;
    })) << Output();
    EXPECT_NE(window->_animationItems[1]->ItemID(), 0) << "the last result shows in the middle";
    EXPECT_EQ(Requests(game_->Received("game"), vnet::Packets::CHAOTIC_EXCHANGE, 0), 3)
        << "three generators, three requests";
    window->gameObject().GetComponent<game::UIWindow>()->Close();
}

TEST_F(Road, TheBagsCrossButtonQuotesTheAxeAndTurnsItIntoTheMace) {
    PlayUntil(RoadScreen::Zone, 150.0);
    game::UIInventoryController* bag = game::UIInventoryController::instanceSafely();
    ASSERT_NE(bag, nullptr) << Output();
    ASSERT_TRUE(FramesUntil([bag] { return bag->GetUserItem(24) != nullptr; })) << Output();
    bag->gameObject().GetComponent<game::UIWindow>()->Open();
    ASSERT_TRUE(FramesUntil([bag] { return bag->_btnCrossExchange->interactable(); })) << Output();
    bag->_btnCrossExchange->onClick.Invoke();
    game::UICrossExchangeController* window = game::UICrossExchangeController::instance();
    ASSERT_NE(window, nullptr);
    constexpr int32_t kAxeSlot = 21;
    constexpr int32_t kMace = 141110000;
    game::UIItemBasev2& axe = *window->_inventoryItemBases[static_cast<std::size_t>(
        kAxeSlot - game::UIInventoryController::kBagFirst)];
    ASSERT_TRUE(FramesUntil([window, &axe] {
        return window->gameObject().activeInHierarchy() && !window->_crossableItemIds.empty() &&
               !window->IsPassive(axe);
    })) << Output();
    window->ChooseBagItem(axe);
    ASSERT_TRUE(FramesUntil([window] { return window->_txtSuccessRate->text() == "%50"; })) << Output();
    EXPECT_EQ(window->_txtNeedCoins->text(), "150,000");
    ASSERT_EQ(window->_availableItemBases[0]->ItemID(), kMace);
    window->ChooseTarget(*window->_availableItemBases[0]);
    window->_btnExchange->onClick.Invoke();
    ASSERT_TRUE(FramesUntil([bag] {
        const game::UserItemData* slot = bag->GetUserItem(kAxeSlot);
        return slot != nullptr && slot->ItemID == kMace;
    })) << Output();
    ASSERT_TRUE(FramesUntil([window] { return !window->IsWaiting(); }));
    bool shown = false;
    for (game::UIMessageBox* box : engine::FindObjectsOfType<game::UIMessageBox>()) {
        shown = shown || (box->_txtTittle && box->_txtTittle->text() == "Exchange Result" &&
                          box->_txtMessage->text().find("Exchange Success!") != std::string::npos);
    }
    EXPECT_TRUE(shown);
    window->gameObject().GetComponent<game::UIWindow>()->Close();
    bag->gameObject().GetComponent<game::UIWindow>()->Close();
}
}  // namespace
