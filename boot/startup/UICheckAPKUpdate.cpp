#include "boot/startup/UICheckAPKUpdate.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "boot/config/DeploymentSettings.h"
#include "boot/config/RemoteConfigController.h"
#include "boot/content/ContentCipher.h"
#include "boot/content/NewBundleLoader.h"
#include "core/prefs/LocalPrefs.h"
#include "core/services/StartScreenEvents.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/widgets/effects/UIAnimatedLoaderBGController.h"
#include "core/utils/FormatUtility.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "net/PacketErrors.h"
#include "net/Packets.h"
#include "netclient/LoginClientController.h"
#include "platform/Browser.h"

namespace game {
namespace {

template <typename T>
void SetText(const engine::Handle<engine::ui::Text>& text, T&& value) {
    if (text) {
        text->SetText(std::forward<T>(value));
    }
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

VersionCheckReply VersionCheckReply::Read(vnet::PacketReader& reader) {
    VersionCheckReply r;
    r.storeVersion = reader.ReadString();
    r.updateUrl = reader.ReadString();
    r.apkUrl = reader.ReadString();
    r.iosUrl = reader.ReadString();
    r.contentKeyPiece = reader.ReadString();
    r.unused = reader.ReadString();
    r.manifest = reader.ReadString();
    const int16_t count = reader.ReadShort();
    if (count < 0) {
        throw vnet::ProtocolError("version reply: negative cipher table length " + std::to_string(count));
    }
    r.cipherPairs = reader.ReadBytes(count);
    r.apkMinimumVersion = reader.ReadString();
    r.storeMinimumVersion = reader.ReadString();
    r.iosMinimumVersion = reader.ReadString();
    return r;
}

const std::string& UICheckAPKUpdate::BuildVersion() const {
    return Platform == BuildPlatform::IOS ? GameVersion.IOS_VERSION : GameVersion.ANDROID_VERSION;
}

ObservableEvent<>& UICheckAPKUpdate::OnSampleSceneLoading() {
    return StartScreenEvents::OnSampleSceneLoading();
}

void UICheckAPKUpdate::Awake() {
    SetShown(_progressObject, false);
    instance_ = engine::Handle<UICheckAPKUpdate>(this);
    SetText(_txtVersion, "Version." + std::to_string(0));

    const DeploymentSettings deployment = DeploymentSettings::Current();
    MaxReconnectTries = deployment.VersionRetryCount;
    ReconnectDelaySeconds = deployment.VersionRetryDelaySeconds;
    ReconnectMaxDelaySeconds = deployment.VersionRetryMaxDelaySeconds;
    if (VersionServerIPAddress.empty()) {
        VersionServerIPAddress = deployment.VersionServerHost;
        LoginPort = deployment.VersionServerPort;
    }

    Subscribe();

    SetUpdateText(kTextCheckingVersion);
    engine::Handle<UICheckAPKUpdate> self(this);
    if (_btnUpdate) {
        _btnUpdate->onClick.AddListener([self] {
            if (self) {
                platform::Browser::Open(self->updateUrl);
                engine::Application::Quit();
            }
        });
    }
    if (_btnApkDownload) {
        _btnApkDownload->onClick.AddListener([self] {
            if (self) {
                platform::Browser::Open(self->apkUrl);
                engine::Application::Quit();
            }
        });
    }
    engine::ui::WireClick(_btnStart, self, &UICheckAPKUpdate::OnStartClicked);

    SetUpdateText(kTextConnecting);
    fetchToken_ = RemoteConfigController::OnFetchCompleted().Add([self] {
        if (self) {
            self->ConnectToVersionServer();
        }
    });
    // A configuration applied before this screen woke would never raise
    // again; connect on the next frame instead of waiting forever.
    if (RemoteConfigController* config = RemoteConfigController::instanceSafely();
        config != nullptr && config->FetchCompleted) {
        engine::MainThread::Post([self] {
            if (self) {
                self->ConnectToVersionServer();
            }
        });
    }

    if (_btnNews) {
        _btnNews->onClick.AddListener(
            [] { platform::Browser::Open(RemoteConfigController::GameUrl("News")); });
    }
    if (_btnWebsite) {
        _btnWebsite->onClick.AddListener(
            [] { platform::Browser::Open(RemoteConfigController::GameUrl("WebSite")); });
    }

    bIsMuteSound = LocalPrefs::GetInt(kMuteSettingKey, 0) == 1;
    UIAnimatedLoaderBGController::StartScreenMuted() = [] { return UICheckAPKUpdate::bIsMuteSound; };
    if (_toggleMute) {
        _toggleMute->SetIsOnWithoutNotify(bIsMuteSound);
        _toggleMute->onValueChanged.AddListener([self](bool on) {
            if (self) {
                self->OnMuteChanged(on);
            }
        });
    }

    if (_btnApkDownload) {
        _btnApkDownload->gameObject().SetActive(true);
    }
    SetText(_txtObTest, kClientId);
}

void UICheckAPKUpdate::Subscribe() {
    engine::Handle<UICheckAPKUpdate> self(this);
    if (_vPatcherController) {
        subscribedPatcher_ = _vPatcherController;
        versionToken_ = subscribedPatcher_->OnLocalVersionSettet.Add([self](int n) {
            if (self) {
                SetText(self->_txtVersion, "Version." + std::to_string(n));
            }
        });
        doneToken_ = subscribedPatcher_->NoNeedUpdate.Add([self] {
            if (self) {
                self->OnPatchFinished();
            }
        });
        completeToken_ = subscribedPatcher_->OnDownloadingComplete.Add([self] {
            if (self) {
                self->OnPatchFinished();
            }
        });
        progressToken_ = subscribedPatcher_->OnProgressChanged.Add([self](float p) {
            if (self) {
                self->OnPatchProgress(p);
            }
        });
    }
    logListener_ = engine::Log::AddListener(
        [self](std::string_view message, std::string_view stackTrace, engine::LogLevel level) {
            if (self && level == engine::LogLevel::Error) {
                SetText(self->_txtDetail, std::string(message) + "\n" + std::string(stackTrace));
            }
        });
}

void UICheckAPKUpdate::Unsubscribe() {
    if (logListener_ != 0) {
        engine::Log::RemoveListener(logListener_);
        logListener_ = 0;
    }
    if (subscribedPatcher_) {
        subscribedPatcher_->OnLocalVersionSettet.Remove(versionToken_);
        subscribedPatcher_->NoNeedUpdate.Remove(doneToken_);
        subscribedPatcher_->OnDownloadingComplete.Remove(completeToken_);
        subscribedPatcher_->OnProgressChanged.Remove(progressToken_);
        subscribedPatcher_.reset();
    }
    if (fetchToken_ != 0) {
        RemoteConfigController::OnFetchCompleted().Remove(fetchToken_);
        fetchToken_ = 0;
    }
}

void UICheckAPKUpdate::OnDestroy() {
    Unsubscribe();
    if (NewBundleLoader* loader = NewBundleLoader::instanceSafely()) {
        loader->UnloadByName(kAnimatedBackgroundKey, true);
    }
    if (instance_.get() == this) {
        instance_ = {};
    }
    ClientController::OnDestroy();
}

void UICheckAPKUpdate::SetUpdateText(const std::string& text) {
    SetText(_txtUpdate, text);
}

void UICheckAPKUpdate::ShowProgress() {
    if (_btnStart) {
        _btnStart->SetInteractable(false);
    }
    SetShown(_progressObject, true);
}

void UICheckAPKUpdate::LoadAnimatedBG() {
    NewBundleLoader* loader = NewBundleLoader::instance();
    if (loader == nullptr) {
        return;
    }
    auto asset = loader->GetPrefab(kAnimatedBackgroundKey);
    if (!asset) {
        return;
    }
    engine::GameObject* copy = asset->Instantiate(&gameObject());
    if (copy == nullptr) {
        return;
    }
    copy->SetSiblingIndex(1);
    animatedBackground = engine::Handle<engine::GameObject>(copy);
}

void UICheckAPKUpdate::ConnectToVersionServer() {
    if (HasConnection() || ReceivedCheckApkVersion) {
        return;
    }
    const std::string ip = VersionServerIPAddress;
    const int port = LoginPort;
    const std::string target = ip + ":" + std::to_string(port);
    if (probing_ != 0 && probingTarget_ == target) {
        return;
    }
    // A call for another address replaces the probes under way.
    const uint64_t attempt = ++probeAttempts_;
    probing_ = attempt;
    probingTarget_ = target;
    engine::Handle<UICheckAPKUpdate> self(this);
    try {
        // The probes and the connect wait on workers, so the screen stays live.
        LoginClientController::CheckConnectionChallange(ip, port, [self, attempt, ip, port](bool) {
            UICheckAPKUpdate* screen = self.get();
            if (screen != nullptr && screen->probing_ == attempt) {
                screen->ConnectAfterProbes(ip, port);
            }
        });
    } catch (const std::exception& e) {
        probing_ = 0;
        engine::Log::Error(std::string("Version server probe: ") + e.what());
        LoginClientController::OnConnectionFailed().Raise();
    }
}

void UICheckAPKUpdate::ConnectAfterProbes(const std::string& ip, int port) {
    probing_ = 0;
    if (HasConnection() || ReceivedCheckApkVersion) {
        return;
    }
    engine::Handle<UICheckAPKUpdate> self(this);
    ConnectAsync(ip, port, [self](bool connected) {
        UICheckAPKUpdate* screen = self.get();
        if (screen == nullptr) {
            return;
        }
        if (!connected) {
            screen->SetUpdateText(kTextOffline);
            return;
        }
        vnet::PacketWriter request(vnet::Packets::CHECK_APK_VERSION);
        request.WriteByte(1);
        screen->SendPacket(request);
    });
}

void UICheckAPKUpdate::Dispatch(vnet::PacketReader& reader) {
    ReceivedVersionCheck(reader);
}

void UICheckAPKUpdate::ReceivedVersionCheck(vnet::PacketReader& reader) {
    if (reader.Opcode() != vnet::Packets::CHECK_APK_VERSION || ReceivedCheckApkVersion) {
        return;
    }
    VersionCheckReply reply;
    try {
        reply = VersionCheckReply::Read(reader);
    } catch (const std::exception& e) {
        // Nothing of a reply that cannot be read is applied; the connection
        // goes and the capped retry path takes over.
        engine::Log::Error(std::string("Version reply dropped: ") + e.what());
        Disconnect();
        return;
    }

    ReceivedCheckApkVersion = true;
    updateUrl = reply.updateUrl;
    apkUrl = reply.apkUrl;
    iosUrl = reply.iosUrl;
    ContentCipher::SetKeySuffix(reply.contentKeyPiece);
    VersionJsonData = IsDebug ? RemoteConfigController::DebugVersion : reply.manifest;
    XCdcb = reply.cipherPairs;

    if (BuildVersion() != reply.storeVersion) {
        SetShown(_updatePanel, true);
        Disconnect();
        return;
    }

    SetUpdateText(kTextCheckingUpdates);
    if (_vPatcherController) {
        _vPatcherController->OnFetchCompleted();
        _vPatcherController->CheckUpdates();
    } else {
        engine::Log::Warning("Start screen: no patcher is attached; the content is taken as current");
        OnPatchFinished();
    }
    OfferOptionalUpdate(reply);
    Disconnect();
}

void UICheckAPKUpdate::OfferOptionalUpdate(const VersionCheckReply& reply) {
    std::string link;
    auto differs = [](const std::string& remote, const std::string& local) {
        return remote != local && remote != "0";
    };
    if (Platform == BuildPlatform::IOS) {
        if (differs(reply.iosMinimumVersion, GameVersion.IOS_MINI_VERSION)) {
            link = iosUrl;
        } else {
            return;
        }
    } else if (GameVersion.IsAPK) {
        if (differs(reply.apkMinimumVersion, GameVersion.APK_MINI_VERSION)) {
            link = apkUrl;
        } else {
            return;
        }
    } else if (differs(reply.storeMinimumVersion, GameVersion.PLAY_STORE_MINI_VERSION)) {
        link = updateUrl;
    } else {
        return;
    }
    UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
        kOptionalUpdateTitle, kOptionalUpdateMessage, MessageBoxType::OkCancel, "");
    if (box == nullptr) {
        return;
    }
    box->gameObject().SetParent(&gameObject(), false);
    box->ActionOK([link] { platform::Browser::Open(link); });
}

void UICheckAPKUpdate::DisconnectedOnMainThread() {
    engine::Log::Info("Disconnected");
    if (ReceivedCheckApkVersion || !TRYAgainOnDisconnected) {
        return;
    }
    // Our own close after an unreadable reply is not the server's doing.
    const vnet::CSocket::CloseCause cause = LastCloseCause();
    using Side = vnet::CSocket::CloseSide;
    closedByServer_ += cause.side == Side::Peer ? 1 : 0;
    closedByClient_ += cause.side == Side::Local ? 1 : 0;
    if (reconnectTries_ >= MaxReconnectTries) {
        const int ended = reconnectTries_ + 1;
        const std::string last = cause.side == Side::Local  ? "closed by this client"
                                 : cause.side == Side::Peer ? "closed by the server"
                                                            : "dropped: " + cause.reason;
        engine::Log::Error(fmt::format(
            "Version server connection ended {0} times before a usable reply: {1} closed by the server, {2} "
            "by "
            "this client, {3} dropped (the last {4}); giving up",
            ended, closedByServer_, closedByClient_, ended - closedByServer_ - closedByClient_, last));
        SetUpdateText(kTextOffline);
        return;
    }
    ++reconnectTries_;
    engine::Log::Info("Connected again for Disconnected");
    const float delay =
        std::min(ReconnectMaxDelaySeconds,
                 ReconnectDelaySeconds * std::pow(2.0f, static_cast<float>(reconnectTries_ - 1)));
    StartCoroutine(ReconnectAfter(delay));
}

engine::Coroutine UICheckAPKUpdate::ReconnectAfter(float seconds) {
    if (seconds > 0.0f) {
        co_await engine::WaitForSecondsRealtime{seconds};
    }
    ConnectToVersionServer();
}

void UICheckAPKUpdate::OnPatchProgress(float p) {
    if (!_vPatcherController) {
        return;
    }
    const StartScreenPatcher& patcher = *_vPatcherController;
    if (patcher.DownloadType() <= 3) {
        if (_imgProgress) {
            _imgProgress->SetFillAmount(p);
        }
        SetUpdateText(fmt::format("{0} is Updating (%{1})", patcher.CurrentDownloadingFileName(),
                                  static_cast<int>(p * 100.0f)));
        return;
    }
    std::int64_t total = patcher.TotalDownloadableBytes();
    if (total == 0) {
        total = kAssumedTotalBytes;
    }
    const std::int64_t done = patcher.TotalDownloadedBytes();
    // Whole-number arithmetic keeps the percentage exact (no float rounding up to 100).
    const std::int64_t percent = total > 0 ? done * 100 / total : 0;
    const double ratio = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0.0;
    SetUpdateText(fmt::format("Files({0}/{1}) - {2}/{3} - (%{4})", patcher.TotalDownloadedFilesCount() + 1,
                              patcher.TotalDownloadableFilesCount(), FormatUtility::FormatMegabytes(done),
                              FormatUtility::FormatMegabytes(total), percent));
    if (_imgProgress) {
        _imgProgress->SetFillAmount(static_cast<float>(ratio));
    }
}

void UICheckAPKUpdate::OnPatchFinished() {
    SetShown(_progressObject, false);
    if (_imgProgress) {
        _imgProgress->SetFillAmount(1.0f);
    }
    SetUpdateText(kTextCompleted);
    if (!_btnStart) {
        return;
    }
    _btnStart->SetInteractable(true);
    engine::Transform& t = _btnStart->gameObject().transform();
    engine::Tweens::KillTweensOf(engine::TweenTarget(t));
    t.SetLocalScale({1.5f, 1.5f, 1.5f});
    engine::Tweens::LocalScale(t, {2.0f, 2.0f, 2.0f}, 0.5f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
}

void UICheckAPKUpdate::OnStartClicked() {
    if (startClicked_) {
        return;
    }
    startClicked_ = true;
    engine::Handle<UICheckAPKUpdate> self(this);
    engine::ui::Image* image = _transitionImage.get();
    if (image == nullptr) {
        HandOverToLogin();
        return;
    }
    image->gameObject().SetActive(true);
    engine::Tweens::KillTweensOf(engine::TweenTarget(image->gameObject()));
    engine::Handle<engine::ui::Image> fade = _transitionImage;
    auto setAlpha = [fade](float a) {
        if (fade) {
            engine::Color c = fade->color();
            c.a = a;
            fade->SetColor(c);
        }
    };
    setAlpha(0.0f);
    image->SetRaycastTarget(true);
    engine::Tweens::Float(0.0f, 1.0f, 0.5f, setAlpha)
        .SetTarget(engine::TweenTarget(image->gameObject()))
        .SetUpdate(true)
        .OnComplete([self] {
            if (self) {
                self->HandOverToLogin();
            }
        });
}

void UICheckAPKUpdate::HandOverToLogin() {
    try {
        SetShown(_loginScreen, true);
        if (_destroyObject) {
            engine::Destroy(_destroyObject.get());
        }
        if (OnSampleSceneLoading().HasSubscribers()) {
            OnSampleSceneLoading().Raise();
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Start screen hand-over: ") + e.what());
        return;
    }
    engine::Handle<engine::ui::Image> fade = _transitionImage;
    if (!fade) {
        return;
    }
    engine::GameObject& object = fade->gameObject();
    engine::Tweens::KillTweensOf(engine::TweenTarget(object));
    fade->SetRaycastTarget(false);
    engine::Tweens::Float(1.0f, 0.0f, 0.5f,
                          [fade](float a) {
                              if (fade) {
                                  engine::Color c = fade->color();
                                  c.a = a;
                                  fade->SetColor(c);
                              }
                          })
        .SetDelay(0.5f)
        .SetTarget(engine::TweenTarget(object))
        .SetUpdate(true);
}

void UICheckAPKUpdate::OnMuteChanged(bool muted) {
    bIsMuteSound = muted;
    LocalPrefs::SetInt(kMuteSettingKey, muted ? 1 : 0);
    for (UIAnimatedLoaderBGController* bg :
         gameObject().GetComponentsInChildren<UIAnimatedLoaderBGController>(true)) {
        if (auto* source = bg->AudioSource.get()) {
            source->mute = muted;
        }
    }
}

}  // namespace game
