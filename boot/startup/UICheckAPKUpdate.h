// The start screen: waits for the remote configuration, asks the version
// server for the store version, links, content key piece, patch manifest,
// cipher pairs and minimum versions, stops an outdated build at the update
// panel, hands a current build's manifest to the patcher, shows its progress
// and, on Start, fades over to the login screen and raises the scene-loading
// event.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/startup/BuildPlatform.h"
#include "boot/startup/StartScreenPatcher.h"
#include "core/data/ObservableEvent.h"
#include "core/game/GameVersionData.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "netclient/ClientController.h"

namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

// The version server's reply to CHECK_APK_VERSION, in wire order.
struct VersionCheckReply {
    std::string storeVersion;
    std::string updateUrl;
    std::string apkUrl;
    std::string iosUrl;
    std::string contentKeyPiece;
    std::string unused;
    std::string manifest;
    std::vector<std::uint8_t> cipherPairs;
    std::string apkMinimumVersion;
    std::string storeMinimumVersion;
    std::string iosMinimumVersion;

    // Reads the fields after the opcode; throws the reader's errors on a short
    // payload and vnet::ProtocolError on a negative table length.
    static VersionCheckReply Read(vnet::PacketReader& reader);
};

class UICheckAPKUpdate : public ClientController {
public:
    std::string_view ControllerName() const override { return "UICheckAPKUpdate"; }
    static constexpr const char* kTextCheckingVersion = "Checking Version";
    static constexpr const char* kTextConnecting = "Connecting to Server";
    static constexpr const char* kTextOffline = "Server Offline - Sunucu Bakımda Olabilir.";
    static constexpr const char* kTextCheckingUpdates = "Checking Updates";
    static constexpr const char* kTextCompleted = "Update Completed";
    static constexpr const char* kOptionalUpdateTitle = "Güncelleme";
    static constexpr const char* kOptionalUpdateMessage =
        "isteğe bağlı güncelleme.\nBazı sorunları düzelttik.\nisterseniz Güncelleyebilirsiniz.";
    static constexpr const char* kClientId = "ClientID:VelkaOnlineWorld";
    static constexpr const char* kMuteSettingKey = "StartScreenMute";
    static constexpr const char* kAnimatedBackgroundKey = "animatedloaderbg";
    // Used when the patcher reports no total yet: 800 MiB.
    static constexpr std::int64_t kAssumedTotalBytes = 838860800;

    // Set in the layout.
    engine::Handle<engine::ui::Text> _txtUpdate;
    engine::Handle<engine::ui::Text> _txtVersion;
    engine::Handle<engine::GameObject> _updatePanel;
    engine::Handle<engine::ui::Button> _btnUpdate;
    engine::Handle<engine::ui::Button> _btnApkDownload;
    engine::Handle<engine::ui::Button> _btnStart;
    engine::Handle<engine::ui::Image> _imgProgress;
    engine::Handle<engine::GameObject> _progressObject;
    engine::Handle<engine::GameObject> _destroyObject;
    engine::Handle<engine::ui::Text> _txtDetail;
    engine::Handle<engine::ui::Button> _btnNews;
    engine::Handle<engine::ui::Button> _btnWebsite;
    engine::Handle<engine::ui::Button> _btnSettings;
    engine::Handle<engine::ui::Toggle> _toggleMute;
    engine::Handle<engine::ui::Text> _txtObTest;
    // The full-screen image faded in before the login screen shows; it sits
    // outside _destroyObject so it can fade out again.
    engine::Handle<engine::ui::Image> _transitionImage;
    // The login screen's object, shown at the hand-over.
    engine::Handle<engine::GameObject> _loginScreen;
    std::shared_ptr<StartScreenPatcher> _vPatcherController;
    // Patch the manifest of remote configuration's "DebugVersion" instead of the server's.
    bool IsDebug = false;
    // The build's version record (the game controller's copy when composed).
    GameVersionData GameVersion;
    BuildPlatform Platform = BuildPlatform::Desktop;
    // ANDROID_VERSION, or IOS_VERSION on iOS.
    const std::string& BuildVersion() const;

    std::string updateUrl;
    std::string apkUrl;
    std::string iosUrl;
    engine::Handle<engine::GameObject> animatedBackground;
    bool ReceivedCheckApkVersion = false;

    static UICheckAPKUpdate* Instance() { return instance_.get(); }
    // Empty until set: the screen then takes the deployment's version server.
    static inline std::string VersionServerIPAddress;
    static inline std::int32_t LoginPort = 19100;
    static inline bool TRYAgainOnDisconnected = false;
    static inline bool bIsMuteSound = false;
    static inline std::string VersionJsonData;
    static inline std::optional<std::vector<std::uint8_t>> XCdcb;
    // Raised once, at the hand-over to the login screen.
    static ObservableEvent<>& OnSampleSceneLoading();

    // Called by the patcher when files must be downloaded.
    void ShowProgress();
    // A copy of the content bundles' animated background as the screen's
    // second child, when the bundles hold one.
    void LoadAnimatedBG();
    void ConnectToVersionServer();
    void ReceivedVersionCheck(vnet::PacketReader& reader);
    void OnPatchProgress(float p);
    void OnPatchFinished();
    void OnStartClicked();
    void OnMuteChanged(bool muted);

    // Closed connections before a reply that led to a new attempt so far.
    int ReconnectTries() const { return reconnectTries_; }
    int MaxReconnectTries = 5;
    float ReconnectDelaySeconds = 1.0f;
    float ReconnectMaxDelaySeconds = 8.0f;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Dispatch(vnet::PacketReader& reader) override;
    void DisconnectedOnMainThread() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OfferOptionalUpdate(const VersionCheckReply& reply);
    void HandOverToLogin();
    void SetUpdateText(const std::string& text);
    engine::Coroutine ReconnectAfter(float seconds);
    void ConnectAfterProbes(const std::string& ip, int port);

    static inline engine::Handle<UICheckAPKUpdate> instance_;
    std::uint64_t fetchToken_ = 0;
    std::uint64_t versionToken_ = 0;
    std::uint64_t doneToken_ = 0;
    std::uint64_t completeToken_ = 0;
    std::uint64_t progressToken_ = 0;
    std::size_t logListener_ = 0;
    std::shared_ptr<StartScreenPatcher> subscribedPatcher_;
    int reconnectTries_ = 0;
    // Of the connections that ended before a reply, who closed them.
    int closedByServer_ = 0;
    int closedByClient_ = 0;
    // The probe series under way (0 for none), and where it goes.
    std::uint64_t probing_ = 0;
    std::uint64_t probeAttempts_ = 0;
    std::string probingTarget_;
    bool startClicked_ = false;
};

}  // namespace game
