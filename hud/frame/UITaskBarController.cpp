/*
 * Turns taps on the bar into window toggles or packets, and offers the town and sit actions to
 * other code through hooks in LocalPlayerServices. The windows' row comes from one table,
 * WindowButtons, which both the click binding and the visibility refresh read. A town request
 * passes through a delayed call before RunTown checks and sends it. Sit changes, whether from the
 * toggle or from the player, meet in SendSitState, which sends only real changes.
 */
#include "hud/frame/UITaskBarController.h"

#include "combat/tree/UISkillTreeController.h"
#include "core/game/GameController.h"
#include "core/services/UISettingsController.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "hud/frame/UIExitPanel.h"
#include "hud/frame/UITaskbarExtraController.h"
#include "hud/frame/UIVariousController.h"
#include "items/inventory/UIInventoryController.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "social/chat/UIInfoBarController.h"
#include "social/clan/UIClanPanelController.h"
#include "social/friends/UIFriendsController.h"
#include "social/party/UIPartyController.h"
#include "social/party/UISeekingPartyController.h"
#include "world/support/GameSend.h"
#include "world/units/LocalPlayerServices.h"
#include "world/units/MainPlayer.h"
#include "world/zone/ZoneSettings.h"

namespace game {

void UITaskBarController::InitializeInstance() {
    engine::Handle<UITaskBarController> self(this);
    if (_btnCharacter) {
        _btnCharacter->onClick.AddListener([] {
            if (UIVariousController* various = UIVariousController::instance()) {
                various->Open(UIVariousController::kCharacterTab);
            }
        });
    }
    engine::ui::WireClick(_btnDisband, self, &UITaskBarController::Disband);
    if (_btnCommand) {
        _btnCommand->onClick.AddListener([] {
            if (UITaskbarExtraController* menu = UITaskbarExtraController::instance()) {
                menu->Open();
            }
        });
    }
    engine::ui::WireClick(_btnTown, self, &UITaskBarController::Town);
    engine::ui::WireClick(_btnTrade, self, &UITaskBarController::TradeRequest);
    if (_toggleSitdown) {
        _toggleSitdown->onValueChanged.AddListener([self](bool on) {
            if (UITaskBarController* bar = self.get()) {
                bar->OnSitToggle(on);
            }
        });
    }
    if (_btnExit) {
        _btnExit->onClick.AddListener([] {
            if (UIExitPanel* exit = UIExitPanel::instance()) {
                exit->Show();
            }
        });
    }
    BindWindowButtons();
    // Both hooks find the bar at call time and do nothing when there is none.
    LocalPlayerServices::Town = [] {
        if (UITaskBarController* bar = UITaskBarController::instanceSafely()) {
            bar->Town();
        }
    };
    LocalPlayerServices::SitStateChanged = [](bool seated) {
        if (UITaskBarController* bar = UITaskBarController::instanceSafely()) {
            bar->SitToggleChangeValue(seated);
        }
    };
}

namespace {

// Where a window of the windows' row lives now; none when the game screen has not built it.
template <class Controller>
engine::GameObject* WindowOf() {
    // Looked up on each call and not kept, so a window built or removed later is noticed. Each
    // controller type gets its own instance of this function, which lets a plain function pointer
    // stand for a window.
    Controller* controller = Controller::instance();
    return controller != nullptr ? &controller->gameObject() : nullptr;
}

using WindowFinder = engine::GameObject* (*)();

// A window of the framework opens and closes as one (with its slide and its group); a plain panel
// is shown or hidden.
void ToggleWindow(WindowFinder find) {
    engine::GameObject* object = find();
    if (object == nullptr) {
        return;
    }
    if (UIWindow* window = object->GetComponent<UIWindow>()) {
        if (window->IsShown()) {
            window->Close();
        } else {
            window->Open();
        }
        return;
    }
    // The panel's own flag is flipped, whatever the state of its parents.
    object->SetActive(!object->activeSelf());
}

}  // namespace

// A pair added here gets both its click and its visibility handling. The button must be set before
// InitializeInstance, because listeners are added only once.
std::vector<std::pair<engine::Handle<engine::ui::Button>, engine::GameObject* (*)()>>
UITaskBarController::WindowButtons() const {
    return {{_btnInventory, &WindowOf<UIInventoryController>},
            {_btnSkill, &WindowOf<UISkillTreeController>},
            {_btnClan, &WindowOf<UIClanPanelController>},
            {_btnFriends, &WindowOf<UIFriendsController>},
            {_btnSeekingParty, &WindowOf<UISeekingPartyController>},
            {_btnSettings, &WindowOf<UISettingsController>}};
}

void UITaskBarController::BindWindowButtons() {
    for (const auto& [button, find] : WindowButtons()) {
        if (button) {
            // Before C++20 a lambda cannot capture a structured binding by name, so the
            // init-capture copies the finder.
            button->onClick.AddListener([find = find] { ToggleWindow(find); });
        }
    }
}

// Runs by itself only when the bar is enabled; a window built after that needs another call before
// its button shows.
void UITaskBarController::RefreshWindowButtons() {
    for (const auto& [button, find] : WindowButtons()) {
        UIExtensions::SetVisible(button, find() != nullptr);
    }
}

void UITaskBarController::OnEnable() {
    RefreshWindowButtons();
}

void UITaskBarController::OnDestroy() {
    _pendingTownRequest.Kill();
    // A bar that is not the current instance leaves the hooks alone, so destroying a duplicate
    // does not cut off the live one.
    if (instanceSafely() == this || instanceSafely() == nullptr) {
        LocalPlayerServices::Town = nullptr;
        LocalPlayerServices::SitStateChanged = nullptr;
    }
}

// The pending call doubles as the lock: further taps are dropped and do not restart the delay,
// which counts real time.
void UITaskBarController::Town() {
    if (_pendingTownRequest) {
        return;
    }
    engine::Handle<UITaskBarController> self(this);
    _pendingTownRequest = engine::Tweens::DelayedCall(
        engine::TweenTarget(gameObject()), kTownDelaySeconds,
        [self] {
            if (UITaskBarController* bar = self.get()) {
                bar->RunTown();
            }
        },
        /*realtime=*/true);
}

void UITaskBarController::RunTown() {
    // Cleared before any check, so that each early return below still leaves the bar ready for the
    // next tap.
    _pendingTownRequest = engine::TweenRef();
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return;
    }
    // Health is judged when the delay ends, not at the tap. With a maximum of 1000, 500 is refused
    // and 501 goes through.
    if (me->iCurrentHealth.Value() <= me->iMaxHealth.Value() / 2) {
        if (UIInfoBarController* bar = UIInfoBarController::instance()) {
            bar->WriteText(UIExtensions::Colorize(kTownRefused, "FF00DE"));
        }
        return;
    }
    GameSend::Send(vnet::Packets::TOWN);
}

void UITaskBarController::TradeRequest() {
    MainPlayer* me = MainPlayer::Instance();
    RequestTrade(me != nullptr ? me->SelectedTarget() : nullptr);
}

// Needs no bar, so any code with a target can call it. A missing player, a target that is not a
// player or a pair of nations barred by the zone ends it silently.
void UITaskBarController::RequestTrade(UnitBase* target) {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr || target == nullptr || !target->IsPlayer()) {
        return;
    }
    if (!ZoneSettings::CanTradeBetween(target->GetNation(), me->GetNation())) {
        return;
    }
    GameSend::Send(vnet::Packets::TRADE, static_cast<int32_t>(vnet::TRADE_OPCODES::TRADE_REQUEST),
                   target->SocketID);
}

void UITaskBarController::Disband() {
    UIPartyController* party = UIPartyController::instance();
    MainPlayer* me = MainPlayer::Instance();
    // The party must list the player's own SocketID, so a tap outside a party does nothing.
    if (party != nullptr && me != nullptr && party->IsInParty(me->SocketID)) {
        party->LeaveParty();
    }
}

void UITaskBarController::OnSitToggle(bool seated) {
    // The hook may be unset, so it is tested before the call.
    if (GameController::Links.companionRunning && GameController::Links.companionRunning()) {
        if (_toggleSitdown) {
            // The tap has already switched the toggle on screen. It is put back without notice,
            // since a normal change would call OnSitToggle again.
            _toggleSitdown->SetIsOnWithoutNotify(false);
        }
        return;
    }
    if (MainPlayer* me = MainPlayer::Instance()) {
        me->SitToggle(seated);
    }
    SendSitState(seated);
}

// Takes the opposite path to OnSitToggle: the player has already changed, so the toggle is set
// without notice to avoid ordering the same change again.
void UITaskBarController::SitToggleChangeValue(bool seated) {
    if (_toggleSitdown) {
        _toggleSitdown->SetIsOnWithoutNotify(seated);
    }
    SendSitState(seated);
}

// The last sent state starts as standing, so a first false sends nothing; true, true, false gives
// two packets.
void UITaskBarController::SendSitState(bool seated) {
    if (seated == _lastSentSitState) {
        return;
    }
    _lastSentSitState = seated;
    GameSend::Send(vnet::Packets::FIELD_CHANGED, kSitField, seated);
}

}  // namespace game
