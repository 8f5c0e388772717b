// The login screen: the login panel, the server list, the waiting overlay
// and the road from account and password to a game server. It installs the
// receivers of the login server's replies and of the game server's login
// result, and listens to the connections' failures; the other login roads
// plug in through Roads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "account/login/GameURLDatas.h"
#include "account/login/ServerData.h"
#include "core/data/Subscription.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Tween.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class UIAnimatedPanel;
class UIMessageBox;
class UIServerListElement;
class UILoginController;

// The login roads built beside the packet login: web login, platform
// sign-ins, one-time codes, password change, account deletion, pattern lock.
class LoginRoads {
public:
    virtual ~LoginRoads() = default;
    virtual void LoginOnWeb(UILoginController& screen) {}
    virtual void ChangePassword(UILoginController& screen) {}
    virtual void SendOtp(UILoginController& screen) {}
    virtual void CancelOtp(UILoginController& screen) {}
    virtual void SignInWithApple(UILoginController& screen) {}
    virtual void SignInAnonymously(UILoginController& screen) {}
    virtual void OpenDeleteAccount(UILoginController& screen) {}
    virtual void ConfirmDeleteAccount(UILoginController& screen) {}
    virtual void CancelDeleteAccount(UILoginController& screen) {}
    virtual void ReceivedOTP(UILoginController& screen) {}
    virtual void ReceivedChangePassword(UILoginController& screen, vnet::PacketReader& reader) {}
    virtual void ReceivedDeleteAccount(UILoginController& screen, vnet::PacketReader& reader) {}
};

class UILoginController : public Singleton<UILoginController> {
public:
    static constexpr const char* kOgreKey = "loginsceneogre";
    static constexpr float kLoginDelaySeconds = 2.0f;
    static constexpr float kRetryDelaySeconds = 3.0f;
    static constexpr float kConnectDelaySeconds = 0.5f;
    static constexpr int kConnectAttempts = 4;
    static constexpr const char* kAccountInUse =
        "The account is currently in use. Would you like to disconnect the previous connection.";
    static constexpr const char* kPremiumText = "Premium service : {0} hour(s) remaining.";

    // Set by the layout builder.
    engine::Handle<engine::ui::InputField> _inputID;
    engine::Handle<engine::ui::InputField> _inputPW;
    engine::Handle<engine::ui::Button> _btnLogin;
    engine::Handle<engine::ui::Button> _btnCancel;
    engine::Handle<engine::ui::Button> _btnOption;
    engine::Handle<engine::ui::Button> _btnRegister;
    engine::Handle<UIAnimatedPanel> _loginPanel;
    engine::Handle<UIAnimatedPanel> _serverListPanel;
    engine::Handle<engine::ui::Button> _btnConnect;
    engine::Handle<engine::ui::Toggle> _toggleServerPrefab;
    engine::Handle<engine::GameObject> _waitingPanel;
    engine::Handle<engine::ui::Toggle> _rememberMe;
    engine::Handle<UIServerListElement> _serverListElementsPrefab;
    std::vector<engine::Handle<UIServerListElement>> serverListElements;
    engine::Handle<engine::GameObject> _otpPanel;
    engine::Handle<engine::ui::InputField> _otpInput;
    engine::Handle<engine::ui::Button> _otpSend;
    engine::Handle<engine::ui::Button> _otpCancel;
    std::string loginKey;
    engine::Handle<engine::GameObject> ogreInstance;
    engine::Handle<engine::GameObject> _changePasswordPanel;
    engine::Handle<engine::ui::InputField> _txtCurrentPassword;
    engine::Handle<engine::ui::InputField> _txtNewPassword;
    engine::Handle<engine::ui::InputField> _txtNewPassword2;
    engine::Handle<engine::ui::Button> _btnChangePassword;
    engine::Handle<engine::ui::Text> _txtPremiumHour;
    engine::Handle<engine::ui::Button> _btnBackFromServerList;
    engine::Handle<engine::ui::Button> _btnQuit;
    engine::Handle<engine::ui::Button> _btnWebsite;
    engine::Handle<engine::ui::Button> _btnAnouncements;
    engine::Handle<engine::ui::Button> _btnSignWithApple;
    engine::Handle<engine::ui::Button> _btnSignWithGoogle;
    engine::Handle<engine::ui::Button> _btnDeleteAccount;
    engine::Handle<engine::ui::Button> _btnDeleteAccountOK;
    engine::Handle<engine::ui::Button> _btnDeleteAccountCancel;
    engine::Handle<engine::ui::InputField> _deleteAccountInput;
    engine::Handle<engine::ui::Text> _txtDeleteAccount;
    engine::Handle<engine::GameObject> _deleteAccountPanel;
    bool WebLoginActive = true;
    static inline std::string WebApiUrl;
    static inline ServerData LastSelectedServer{-1, "", "", 0, 0, 0, ""};
    engine::Handle<engine::GameObject> _allServerListParent;
    engine::Handle<engine::ui::Text> _txtLastSelectedServerName;
    engine::Handle<engine::ui::Button> _btnToggleAllServerList;
    static inline game::GameURLDatas GameURLDatas;
    static inline ServerData ConnectedServerData;
    static inline ServerData CurrentSelectedServerData;
    engine::Handle<UIMessageBox> connectingMessageBox;

    // Whether this build runs on iOS (the Apple sign-in and account deletion
    // buttons are shown only there).
    static inline bool RunningOnIOS = false;
    // The other login roads; may be null.
    static inline LoginRoads* Roads = nullptr;
    // Program-start values of the static state, for tests and a fresh run.
    static void ResetStatics();

    // Login button: the overlay, then StartLogin after 2 s of real time. A
    // press while a login is under way does nothing.
    void OnLoginClicked();
    // One login by the chosen road.
    void StartLogin();
    void DisconnectOtherConnection();
    bool LoginInProgress() const { return loginInProgress_; }

    void InstantiateOgre();
    static bool IsEmulator();

    // Server list.
    void BuildServerList(vnet::PacketReader& reader);
    void OnSelectedServerChanged();
    void RefreshLastServerLabel();
    void ConnectToSelectedServer();

    void OpenLoginPanel();
    void SetWaiting(bool waiting);

    // Replies of the login server.
    void ReceiveLoginPacket(vnet::PacketReader& reader);
    void ReceivedOTP();
    void ReceivedChangePassword(vnet::PacketReader& reader);
    void ReceivedDeleteAccount(vnet::PacketReader& reader);
    void ReceiveServerList(vnet::PacketReader& reader);
    // The login connection failed or dropped before anything arrived.
    void OnConnectionFailed();
    void DisconnectedWithPacketless();
    // The screen waits for the login server: a request is out, or a panel that answers it is up.
    bool AwaitingLoginServer() const;
    // The login connection dropped with no -1010 box: when the screen still waited for it, the
    // player gets the error box and the login panel instead of waiting for ever.
    void DisconnectedQuietly();
    // The game server's login result (LOGIN on the game connection: 1 accepted).
    void ReceivedGameLogin(vnet::PacketReader& reader);
    void GameServerConnected(bool accepted);
    // The client returns here from the character screens or the world.
    void GameServerDisconnected();
    void DestroyGameServerConnectingMSGBox();

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void WireButtons();
    void OpenLink(const std::string& url) const;
    void BackFromServerList();
    void ConnectAttempts(ServerData target);
    // One of the connect attempts that follow the probes; the next one when it fails.
    void ConnectAttempt(ServerData target, int attempt);
    void ShowConnectionFailed();
    void DestroyOgre();
    static std::string BuildVersion();

    bool loginInProgress_ = false;
    engine::TweenRef pendingLogin_;
    engine::TweenRef pendingConnect_;
    // From the game server's probes to the end of its connect attempts.
    bool gameConnectUnderWay_ = false;
    ReceiverSet receivers_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace game
