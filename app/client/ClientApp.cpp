#include "app/client/ClientApp.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "account/character/CharacterLayouts.h"
#include "account/character/UICharacterCreateController.h"
#include "account/character/UICharacterSelectController.h"
#include "account/character/gender/GenderChangeLayout.h"
#include "account/character/seal/CharacterSealLayouts.h"
#include "account/login/LoginLayout.h"
#include "account/login/UILoginController.h"
#include "account/login/UIServerListElement.h"
#include "account/loginscene/LoginNoticeLayout.h"
#include "account/loginscene/LoginOgreSoundBehaviour.h"
#include "account/loginscene/LoginSecurityRoads.h"
#include "account/loginscene/UILoginNoticeController.h"
#include "account/privacy/PrivacyLayout.h"
#include "account/security/UIEmailVerifyController.h"
#include "account/security/UIPatternLockController.h"
#include "account/security/UISafeDeviceController.h"
#include "app/client/ClientServices.h"
#include "app/client/ScriptedPlayer.h"
#include "app/client/UnitColors.h"
#include "app/presenter/SdlPresenter.h"
#include "boot/config/DeploymentError.h"
#include "boot/config/DeploymentSettings.h"
#include "boot/config/RemoteConfigController.h"
#include "boot/content/NewBundleLoader.h"
#include "boot/content/ThemeContent.h"
#include "boot/content/VSceneManagement.h"
#include "boot/items/ItemContentFromBundles.h"
#include "boot/patcher/VPatcherController.h"
#include "boot/startup/IntroLayout.h"
#include "boot/startup/StartScreenLayout.h"
#include "boot/startup/UICheckAPKUpdate.h"
#include "boot/startup/UIIntroController.h"
#include "boot/startup/VPatcherLink.h"
#include "boot/web/WebSettings.h"
#include "combat/CombatInterface.h"
#include "combat/CombatReceivers.h"
#include "combat/CombatServices.h"
#include "combat/bars/BarsLayout.h"
#include "combat/bars/UISkillController.h"
#include "combat/bars/UITargetBar.h"
#include "combat/presets/PresetsLayout.h"
#include "combat/skills/SkillController.h"
#include "combat/tree/SkillTreeLayout.h"
#include "combat/tree/UISkillTreeController.h"
#include "core/game/GameController.h"
#include "core/items/ItemsController.h"
#include "core/ui/window/UIAnimatedPanel.h"
#include "core/ui/window/UIWindow.h"
#include "core/ui/window/UIWindowRegistry.h"
#include "core/ui/window/UIWindowsBehaviour.h"
#include "economy/merchant/UIMerchantNamePlate.h"
#include "economy/storage/UIWarehouseMenu.h"
#include "economy/transition/UITransactionImageController.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "engine/StaticResets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "hud/frame/HudFrame.h"
#include "hud/frame/PartyPanelVisibility.h"
#include "hud/frame/UITaskBarController.h"
#include "hud/panels/ChatArea.h"
#include "hud/settings/UISettingsPanels.h"
#include "items/drops/DropSearchLayout.h"
#include "items/exchange/ExchangeLayout.h"
#include "items/inventory/InventoryHooks.h"
#include "items/inventory/InventoryLayout.h"
#include "items/inventory/UIInventoryController.h"
#include "items/loot/LootLayout.h"
#include "items/seal/SealLayout.h"
#include "items/search/ItemSearchLayout.h"
#include "items/upgrade/UpgradeLayout.h"
#include "net/Packets.h"
#include "net/log/VLogger.h"
#include "netclient/GameClientController.h"
#include "netclient/LoginClientController.h"
#include "platform/Browser.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "social/friends/UIFriendsController.h"
#include "social/party/UIPartyController.h"
#include "social/party/UIPartyElement.h"
#include "social/pm/UIPrivateMessageController.h"
#include "world/WorldServices.h"
#include "world/interact/FairyController.h"
#include "world/interact/NpcInteractionController.h"
#include "world/interact/WorldInterfaceLayout.h"
#include "world/units/MainPlayer.h"
#include "world/zone/ZoneScene.h"
#include "world/zone/ZoneWorld.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The screens are laid out for this size.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::string FileSafe(const char* name) {
    std::string out(name);
    for (char& c : out) {
        if (c == ' ') {
            c = '_';
        }
    }
    return out;
}

}  // namespace

ClientApp::ClientApp(ClientOptions options, LineSink out)
    : options_(std::move(options)), out_(std::move(out)), launch_(std::chrono::steady_clock::now()) {}

namespace {
// Opcodes outside the catalogue (the server listener's connection probe) have no name.
std::string PacketName(uint16_t opcode) {
    const std::string_view name = vnet::Packets::NameOf(opcode);
    return name.empty() ? std::string("unnamed") : std::string(name);
}
}  // namespace

ClientApp::~ClientApp() {
    game::ClientController::SetPacketObserver({});
    if (ownsLogSink_) {
        engine::Log::SetSink(std::move(previousLogSink_));
        vnet::Console::SetSink(std::move(previousConsoleSink_));
    }
    player_.reset();
    game::UISettingsQualityPanel::SetResolutionOutput(nullptr);
    presenter_.reset();
    events_.reset();
    engine_.reset();
}

std::string StampLine(double seconds, const std::string& line) {
    return fmt::format("[{:8.3f}] {}", seconds, line);
}

void ClientApp::Print(const std::string& text) const {
    // Log lines of the network threads come here too.
    std::lock_guard lock(printMutex_);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - launch_).count();
    // A text of several lines (a message box's, a log entry's) prints as several stamped lines.
    std::string_view rest = text;
    while (true) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::string stamped = StampLine(seconds, std::string(line));
        if (out_) {
            out_(stamped);
        } else {
            std::cout << stamped << std::endl;
        }
        if (end == std::string_view::npos || end + 1 == rest.size()) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
}

bool ClientApp::ApplySettings() {
    if (!options_.dataDir.empty()) {
        engine::Paths::SetDataFolder(options_.dataDir);
    }
    const fs::path logs =
        options_.logDir.empty() ? engine::Paths::DataFolder() / "logs" : fs::path(options_.logDir);
    engine::Paths::SetLogFolder(logs);
    vnet::VLogger::SetLogFolder(logs);

    game::DeploymentSettings deployment;
    if (!options_.deployment.empty()) {
        try {
            deployment = game::DeploymentSettings::LoadFile(options_.deployment);
            std::ifstream in(options_.deployment);
            game::WebSettings::SetCurrent(game::WebSettings::FromJson(nlohmann::json::parse(in)));
        } catch (const std::exception& e) {
            Print(std::string("client: deployment ") + options_.deployment + ": " + e.what());
            return false;
        }
    }
    if (!options_.remoteConfig.empty()) {
        deployment.RemoteConfigSource = options_.remoteConfig;
    }
    game::DeploymentSettings::SetCurrent(deployment);
    // A fresh start: nothing of an earlier run in this process carries over.
    engine::StaticResets::ResetAll();
    game::UICheckAPKUpdate::VersionServerIPAddress = deployment.VersionServerHost;
    game::UICheckAPKUpdate::LoginPort = deployment.VersionServerPort;
    game::UICheckAPKUpdate::VersionJsonData.clear();
    game::UICheckAPKUpdate::XCdcb.reset();
    game::UIServerListElement::serverNameElements.clear();
    // Remote configuration may replace these; until then the deployment's servers are used.
    game::VPatcherController::DownloadBaseURL = deployment.DownloadBaseURL;
    game::UILoginController::WebApiUrl = deployment.WebApiUrl;
    game::LoginClientController::LoginServeRIPAddress = deployment.LoginServerHost;
    game::LoginClientController::LoginPort = deployment.LoginServerPort;
    if (!deployment.RemoteConfigSource.empty()) {
        platform::RemoteConfigService::Instance().SetSource(deployment.RemoteConfigSource);
    }
    if (options_.headless) {
        // Nobody is there to see a browser page.
        platform::Browser::Install(std::make_unique<platform::RecordingBrowser>());
    }
    return true;
}

bool ClientApp::OpenPresenter() {
    const bool wantWindow = !options_.headless;
    const bool wantShots = !options_.screenshotDir.empty();
    if (!wantWindow && !wantShots) {
        return true;
    }
    if (!wantWindow) {
        // Frames for screenshots only: drawn offscreen, no sound device.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEO_EGL_DRIVER", "none", 0);
    }
    PresenterOptions po;
    po.width = kWidth;
    po.height = kHeight;
    po.hidden = !wantWindow;
    po.audio = wantWindow;
    po.drawEachFrame = wantWindow;
    presenter_ = std::make_unique<SdlPresenter>(po);
    std::string error;
    if (!presenter_->Open(&error)) {
        Print("client: cannot open the window: " + error);
        presenter_.reset();
        return !wantWindow;
    }
    presenter_->Attach(*engine_, *events_);
    presenter_->worldView().bodyColor = &UnitColors::BodyColor;
    if (wantWindow) {
        // The quality setting scales the window from the size it opened with.
        SdlPresenter* presenter = presenter_.get();
        game::UISettingsQualityPanel::SetResolutionOutput(
            [presenter](game::ScreenResolution size) { presenter->SetWindowSize(size.width, size.height); });
    }
    return true;
}

void ClientApp::BuildScreens() {
    BuildRunLongServices();

    engine::SceneManager::Register(game::UIIntroController::IntroSceneName,
                                   [](engine::Scene& scene) { game::BuildIntroScene(scene); });
    engine::SceneManager::Register(game::UIIntroController::StartUpSceneName,
                                   [](engine::Scene&) { BuildStartUpScene(); });
    game::RegisterCharacterSceneTemplates();
    game::RegisterLoginSceneTemplates();
    BuildGameInterface();
    // A zone brings its camera, sticks and the local player, then the unit registry that snaps
    // units to its ground; GAME_START's answer brings the player in.
    game::ZoneWorld::RegisterTemplates();
    game::VSceneManagement::DescribedSceneBuilder = [](engine::Scene& scene,
                                                       const nlohmann::json& description) {
        if (game::ZoneWorld::IsZoneScene(scene)) {
            game::ZoneScene::Build(description);
            game::ZoneWorld::Build();
        }
    };
    engine_->scenes().LoadSceneImmediate(game::UIIntroController::IntroSceneName);
}

void ClientApp::BuildGameInterface() {
    // Made once and kept across scenes, so the chat's histories outlive zones and connections; built
    // awake, so its receivers are installed before the game server speaks, then hidden until the
    // game starts.
    engine::GameObject* root = engine::GameObject::Create("GameInterface");
    root->SetSurviveSceneLoad(true);
    {
        engine::Engine::BuildScope scope;
        engine::ui::MakeCanvas(*root, 10);
        root->AddComponent<game::UIInGameController>();
        // Under every panel: the plate floats over the world.
        game::BuildMerchantNamePlate(*root);
        game::BuildWorldButton(*root);
        game::BuildCombatInterface(*root);
        game::BuildChatArea(*root);
        game::BuildCombatBars(*root);
        const game::InventoryParts bag = game::BuildInventory(*root);
        game::BuildItemUpgrade(*root);
        game::UIWindow* skillTree = game::BuildSkillTree(*root);
        game::BuildSkillStatSave(*root);
        // The right-side windows: one open at a time, and the skill bar steps aside while one is.
        auto* rightSide =
            engine::GameObject::Create("RightSideWindows", root)->AddComponent<game::UIWindowsBehaviour>();
        game::UIWindow* bagWindow =
            bag.inventory != nullptr ? bag.inventory->gameObject().GetComponent<game::UIWindow>() : nullptr;
        for (game::UIWindow* frame : {bagWindow, skillTree}) {
            if (frame != nullptr) {
                rightSide->_windows.emplace_back(frame);
            }
        }
        if (auto* skillBar = root->GetComponentInChildren<game::UISkillController>(true)) {
            skillBar->_rightSideWindowsBehaviour = rightSide;
        }
        game::BuildHudFrame(*root);
        // The task bar's row carries the bag's and the skill tree's buttons; their own buttons on the
        // game screen would only repeat them.
        if (auto* bar = root->GetComponentInChildren<game::UITaskBarController>(true)) {
            if (bar->_btnInventory && bag.bagButton != nullptr) {
                bag.bagButton->SetActive(false);
            }
            auto* tree = skillTree != nullptr
                             ? skillTree->gameObject().GetComponent<game::UISkillTreeController>()
                             : nullptr;
            if (bar->_btnSkill && tree != nullptr && tree->_btnOpenTree) {
                tree->_btnOpenTree->gameObject().SetActive(false);
            }
        }
        game::BuildLootWindow(*root);
        game::BuildItemSeal(*root);
        game::BuildItemSearch(*root);
        game::BuildDropSearch(*root);
        game::UIWarehouseMenu* warehouse = game::BuildWarehouseMenu(*root);
        game::BuildWorldWindows(*root);
        // After the world windows: the exchange NPCs open their windows through the talk table.
        game::BuildItemExchanges(*root);
        // The windows a talk with an NPC opens, by the NPC's type.
        if (auto* talks = game::NpcInteractionController::instance(); talks != nullptr && warehouse) {
            talks->_npcTypes[game::UIWarehouseMenu::kNpcType] =
                engine::Handle<game::UIWindow>(game::UIWindowRegistry::GetWindow(warehouse));
        }
    }
    game::HideSettingsWindow(*root);
    game::HideHudFrame(*root);
    // Hiding the interface (the settings' Hide UI) fades this group; five taps in the middle of the
    // screen bring it back.
    if (game::GameController* controller = game::GameController::instance()) {
        controller->_canvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
    }
    game::GameController::Links.primaryPointerDown = [](engine::Vector2& where) {
        if (!engine::Input::GetMouseButtonDown(0)) {
            return false;
        }
        where = engine::Input::mouseDownPosition(0);
        return true;
    };
    root->SetActive(false);
    // The party panel and the skills know each other only here: the panel records its members'
    // buffs from the skill table; skills aimed at a party member or a friend take their selections.
    game::UIPartyElement::FindSkill = [](int32_t id) -> std::optional<game::PartyBuff> {
        game::SkillController* skills = game::SkillController::instanceSafely();
        const game::SkillData* skill = skills != nullptr ? skills->GetSkill(id) : nullptr;
        if (skill == nullptr) {
            return std::nullopt;
        }
        return game::PartyBuff{skill->SkillID, skill->skillBuffType};
    };
    game::CombatServices::CurrentSelectedPartyPlayer = [] {
        return game::UIPartyElement::CurrentSelectedPartyPlayer;
    };
    // The companion buffs the members the panel shows without the buff.
    game::CombatServices::PartyMemberHasBuff = [](int32_t socketId, int32_t skillId) {
        game::UIPartyController* party = game::UIPartyController::instanceSafely();
        return party != nullptr && party->HasBuff(socketId, skillId);
    };
    // The skill tree and the bag cover the party panel's place while they show.
    game::CombatServices::CoverPartyPanel = [](bool covered) { game::SetPartyPanelVisible(!covered); };
    game::InventoryHooks::CoverPartyPanel = [](bool covered) { game::SetPartyPanelVisible(!covered); };
    // The target bar's buttons ask a player target into the party or open a conversation with it.
    game::UITargetBar::SendPartyRequest = [](int32_t socketId) {
        game::UIPartyController::SendPartyRequest(socketId);
    };
    game::UITargetBar::RequestPM = [](int32_t socketId) {
        game::UIPrivateMessageController::RequestPM(socketId);
    };
    // The fairy takes what the looting settings take; a warp's arrival re-applies the camera's view.
    game::FairyController::CanClaimItem = [](const game::ItemData& item) {
        const game::UISettingsLootingPanel* looting = game::UISettingsLootingPanel::instanceSafely();
        return looting == nullptr || looting->CanClaimItem(item);
    };
    game::WorldServices::ZoneArrived = [] {
        game::UISettingsQualityPanel* quality = game::UISettingsQualityPanel::instanceSafely();
        if (quality != nullptr && quality->CameraFOV) {
            quality->CameraFOV_OnValueChange(quality->CameraFOV->Value());
        }
    };
}

void ClientApp::BuildStartUpScene() {
    // Built awake, then hidden: its panels settle (close) on waking, so that
    // showing the screen at the hand-over only opens the login panel.
    engine::GameObject* login = engine::GameObject::Create("LoginScreen");
    // Kept across the zones: leaving the world (server select, a lost connection) comes back to it.
    login->SetSurviveSceneLoad(true);
    {
        engine::Engine::BuildScope scope;
        game::BuildLoginScreen(*login);
    }
    login->SetActive(false);
    if (auto* screen = login->GetComponent<game::UILoginController>()) {
        screen->_loginPanel->gameObject().SetActive(false);
        // The deployment says which road a login takes: the web login service or the login server.
        screen->WebLoginActive = game::DeploymentSettings::Current().WebLoginActive;
    }
    {
        // The login server may ask for the pattern before the server list.
        engine::Engine::BuildScope scope;
        game::BuildPatternLockPanel(*engine::GameObject::Create("UIPatternLock", login));
        // Remote configuration writes the notices, whether or not the screen is up yet.
        game::BuildLoginNoticePanel(*engine::GameObject::Create("UILoginNotice", login));
    }
    game::LoginSecurityRoads::Install();
    static game::ObservableEvent<>::Token loginSceneConfig;
    game::RemoveLoginSceneConfig(loginSceneConfig);
    loginSceneConfig = game::InstallLoginSceneConfig();

    engine::GameObject* characters = engine::GameObject::Create("CharacterScreens");
    characters->SetSurviveSceneLoad(true);
    {
        engine::Engine::BuildScope scope;
        engine::ui::MakeCanvas(*characters, 20);
        game::BuildCharacterScreens(*characters);
        // The account windows the game server can open over these screens.
        game::BuildCharacterSealScreens(*characters);
        game::BuildGenderChangeScreen(*characters);
        game::BuildSafeDevicePanel(*engine::GameObject::Create("UISafeDevice", characters));
        game::BuildEmailVerifyWindow(*engine::GameObject::Create("UIEmailVerify", characters));
    }

    {
        engine::Engine::BuildScope scope;
        game::BuildPrivacyPanel(*engine::GameObject::Create("PrivacyPanel"));
    }

    engine::GameObject* patcherObject = engine::GameObject::Create("Patcher");
    auto* patcher = patcherObject->AddComponent<game::VPatcherController>();
    // Content that brings the theme's pictures restyles the screens once the patch is through.
    patcher->OnDownloadingComplete.Add([] { game::UseThemeArtFromContent(); });
    patcher->NoNeedUpdate.Add([] { game::UseThemeArtFromContent(); });
    game::StartScreenSetup setup;
    setup.patcher = std::make_shared<game::VPatcherLink>(*patcher);
    setup.loginScreen = login;
    const game::StartScreenParts start = game::BuildStartScreen(setup);
    // The login screen fades through it again when the player comes back from a zone.
    if (start.transition != nullptr) {
        start.transition->SetSurviveSceneLoad(true);
    }
    // The start screen's transition picture also covers the changes between login and server list.
    if (engine::ui::Image* picture = start.screen ? start.screen->_transitionImage.get() : nullptr) {
        game::AddTransactionImage(picture->gameObject());
    }

    // Last, so the screens are listening when the configuration arrives.
    engine::GameObject::Create("RemoteConfig")->AddComponent<game::RemoteConfigController>();
}

bool ClientApp::Compose() {
    if (!ApplySettings()) {
        return false;
    }
    engine_ = std::make_unique<engine::Engine>();
    events_ = std::make_unique<engine::ui::EventSystem>(*engine_);
    engine::ui::Screen::SetSize(kWidth, kHeight);
    if (!OpenPresenter()) {
        return false;
    }
    if (options_.headless) {
        // One stream, every line stamped with the seconds since launch.
        previousLogSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            Print(fmt::format("[{}] {}", engine::LogLevelName(level), message));
        });
        previousConsoleSink_ = vnet::Console::SetSink([this](const std::string& line) { Print(line); });
        ownsLogSink_ = true;
        game::ClientController::SetPacketObserver([this](const game::ClientController::PacketNotice& n) {
            Print(std::string("packet: ") + (n.sent ? "sent " : "received ") + std::string(n.controller) +
                  " " + PacketName(n.opcode) + " (" + std::to_string(n.opcode) + "), " +
                  std::to_string(n.size) + " bytes");
        });
    }
    BuildScreens();
    if (options_.headless || !options_.screenshotDir.empty()) {
        ScriptedAccount account{options_.account, options_.password, options_.characterName};
        LineSink sink = [this](const std::string& line) { Print(line); };
        player_ = std::make_unique<ScriptedPlayer>(*events_, account, options_.headless ? sink : LineSink{});
        player_->passGameTime = [this](double seconds) { quicken_ += std::max(0.0, seconds); };
        player_->onScreen = [this](RoadScreen s) {
            if (!options_.screenshotDir.empty() && presenter_) {
                fs::create_directories(options_.screenshotDir);
                const std::string name =
                    std::to_string(++shots_) + "-" + FileSafe(RoadScreenName(s)) + ".png";
                SaveScreenshot((fs::path(options_.screenshotDir) / name).string());
            }
            if (onScreen) {
                onScreen(s);
            }
        };
    }
    return true;
}

void ClientApp::Frame(float dt) {
    // A wait the scripted player need not sit through passes in steps of a few seconds of game time.
    constexpr double kQuickenStep = 5.0;
    const double extra = std::min(quicken_, kQuickenStep);
    quicken_ -= extra;
    engine_->Step(dt + static_cast<float>(extra));
    clock_ += dt;
    if (player_ && options_.headless) {
        player_->Tick(clock_);
    } else if (player_) {
        // Windowed runs with screenshots: name the screens, leave the playing to the person.
        player_->stepSeconds = 1e12;
        player_->Tick(clock_);
    }
}

RoadScreen ClientApp::screen() const {
    return player_ ? player_->screen() : RoadScreen::None;
}

bool ClientApp::inZone() const {
    return player_ && player_->inZone();
}

bool ClientApp::roadDone() const {
    return player_ && player_->roadDone();
}

bool ClientApp::SaveScreenshot(const std::string& path) {
    if (!presenter_) {
        return false;
    }
    std::string error;
    if (!presenter_->SaveFramePng(path, &error)) {
        Print("client: screenshot " + path + ": " + error);
        return false;
    }
    return true;
}

int ClientApp::Run() {
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    auto last = begin;
    std::uint64_t frames = 0;
    double inZoneAt = -1.0;
    while (true) {
        // A window keeps to the frame rate the quality settings chose; the headless road runs fast.
        const int fps = engine::Application::targetFrameRate();
        const auto frameTime = options_.headless ? std::chrono::microseconds(5000)
                               : fps > 0         ? std::chrono::microseconds(1000000 / fps)
                                                 : std::chrono::microseconds(16000);
        if (presenter_ && !options_.headless && !presenter_->PumpEvents()) {
            return 0;
        }
        const auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (dt > 0.1f) {
            dt = 0.1f;  // a stall (debugger, slow disk) does not jump the clocks
        }
        Frame(dt);
        ++frames;
        if (engine::Application::quitRequested()) {
            return engine::Application::exitCode();
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
        if (options_.headless && player_ && player_->roadFailed()) {
            Print("client: the road stopped in the zone");
            return 1;
        }
        if (options_.headless && player_ && player_->roadDone()) {
            if (inZoneAt < 0.0) {
                inZoneAt = elapsed;
            } else if (elapsed - inZoneAt > 0.5) {
                Print("client: the character is in the zone and the road is walked");
                return 0;
            }
        }
        if (options_.maxFrames != 0 && frames >= options_.maxFrames) {
            Print("client: frame limit reached at screen \"" + std::string(RoadScreenName(screen())) + "\"");
            return options_.headless ? 1 : 0;
        }
        if (options_.timeoutSeconds > 0.0 && elapsed > options_.timeoutSeconds) {
            if (!options_.screenshotDir.empty()) {
                SaveScreenshot((fs::path(options_.screenshotDir) / "at-time-limit.png").string());
            }
            Print("client: time limit reached at screen \"" + std::string(RoadScreenName(screen())) + "\"");
            return options_.headless ? 1 : 0;
        }
        std::this_thread::sleep_until(now + frameTime);
    }
}

}  // namespace app
