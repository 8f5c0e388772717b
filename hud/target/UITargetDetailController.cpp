/*
 * Follows the local player's selection and shows a button row while the selected unit is a player.
 * Entering a world binds the panel to the current local player's selection event, leaving it hides
 * the panel, and each newly selected player expands it again. The buttons act on the remembered
 * target. An equipment request also starts a timer whose reference doubles as the waiting state;
 * either the answer or the time-out clears it.
 */
#include "hud/target/UITargetDetailController.h"

#include <fmt/format.h>

#include "core/services/WorldEvents.h"
#include "core/ui/UIExtensions.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/RichText.h"
#include "hud/frame/UITaskBarController.h"
#include "net/Packets.h"
#include "social/chat/UIInfoBarController.h"
#include "social/party/UIPartyController.h"
#include "social/pm/UIPrivateMessageController.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"
#include "world/units/PlayerBase.h"

namespace game {

// The buttons must be in their handles by now, since the clicks are wired through them. A
// duplicate that is not the registered instance stops before any wiring.
void UITargetDetailController::InitializeInstance() {
    if (instanceSafely() != this) {
        return;
    }
    engine::Handle<UITargetDetailController> self(this);
    engine::ui::WireClick(_btnOpenTargetInfo, self, &UITargetDetailController::Expand);
    engine::ui::WireClick(_btnCloseTargetInfo, self, &UITargetDetailController::Collapse);
    engine::ui::WireClick(_btnSendParty, self, &UITargetDetailController::SendParty);
    engine::ui::WireClick(_btnWhisper, self, &UITargetDetailController::Whisper);
    engine::ui::WireClick(_btnCharacterInfo, self, &UITargetDetailController::RequestEquipment);
    // The local player stands in the world only after the game starts, and again after each return.
    entered_ = Subscription(WorldEvents::OnEnteredWorld(), [self] {
        if (UITargetDetailController* panel = self.get()) {
            panel->Follow();
        }
    });
    // The players of the last world are gone with it.
    left_ = Subscription(WorldEvents::OnLeftWorld(), [self] {
        if (UITargetDetailController* panel = self.get()) {
            panel->TargetSelected(nullptr);
        }
    });
    // The local player may already be in the world when this panel is set up, and then the
    // entering event has passed.
    Follow();
}

// Binding alone would miss a target chosen earlier, so the current selection is applied by hand.
// Without a local player this hides the panel.
void UITargetDetailController::Follow() {
    Bind();
    MainPlayer* me = bound_.get();
    TargetSelected(me != nullptr ? me->SelectedTarget() : nullptr);
}

void UITargetDetailController::OnDestroy() {
    equipmentReply_.Kill();
    Unbind();
}

// Each activation starts expanded, whatever state the panel was hidden in.
void UITargetDetailController::OnEnable() {
    Expand();
}

void UITargetDetailController::Bind() {
    MainPlayer* me = MainPlayer::Instance();
    // Binding again to the same player would add a second handler, and the token of the first
    // would be lost.
    if (me == nullptr || me == bound_.get()) {
        return;
    }
    Unbind();
    bound_ = engine::Handle<MainPlayer>(me);
    engine::Handle<UITargetDetailController> self(this);
    selectToken_ = me->TargetSelected.Add([self](UnitBase* unit) {
        if (UITargetDetailController* panel = self.get()) {
            panel->TargetSelected(unit);
        }
    });
}

void UITargetDetailController::Unbind() {
    // The token belongs to this player's event only. If the player is already destroyed the handle
    // is null and there is nothing to remove.
    if (MainPlayer* me = bound_.get()) {
        me->TargetSelected.Remove(selectToken_);
    }
    bound_ = {};
}

PlayerBase* UITargetDetailController::TargetPlayer() const {
    return _targetPlayer.get();
}

void UITargetDetailController::TargetSelected(UnitBase* unit) {
    // Null, a unit that is no player and a failed cast all end as null and hide the panel.
    auto* player = unit != nullptr && unit->IsPlayer() ? dynamic_cast<PlayerBase*>(unit) : nullptr;
    if (player == nullptr) {
        // The last player stays the panel's until another is chosen.
        gameObject().SetActive(false);
        return;
    }
    _targetPlayer = engine::Handle<PlayerBase>(player);
    if (gameObject().activeSelf()) {
        // Already up for an earlier player: the new one is shown the same way.
        Expand();
    } else {
        // Expand is not called here because activation runs OnEnable, which does it.
        gameObject().SetActive(true);
    }
}

void UITargetDetailController::Expand() {
    expanded_ = true;
    const UIPartyController* party = UIPartyController::instance();
    // Asked once per expansion, so a party change while the panel stands open shows at the next
    // Expand. A target that is gone is passed as null.
    UIExtensions::SetVisible(_btnSendParty, party != nullptr && party->CanSendParty(TargetPlayer()));
    UIExtensions::SetVisible(_btnWhisper, true);
    UIExtensions::SetVisible(_btnCharacterInfo, true);
    UIExtensions::SetVisible(_btnOpenTargetInfo, false);
    UIExtensions::SetVisible(_btnCloseTargetInfo, true);
    // The number of visible buttons has changed, so the row is laid out again to take its new
    // width.
    UIExtensions::RebuildLayout(engine::ui::RectTransform::Of(gameObject()));
}

// Lasts until the next player is selected, as both ways through TargetSelected expand the panel.
void UITargetDetailController::Collapse() {
    expanded_ = false;
    UIExtensions::SetVisible(_btnSendParty, false);
    UIExtensions::SetVisible(_btnWhisper, false);
    UIExtensions::SetVisible(_btnCharacterInfo, false);
    UIExtensions::SetVisible(_btnOpenTargetInfo, true);
    UIExtensions::SetVisible(_btnCloseTargetInfo, false);
    UIExtensions::RebuildLayout(engine::ui::RectTransform::Of(gameObject()));
}

void UITargetDetailController::SendParty() {
    if (PlayerBase* player = TargetPlayer()) {
        UIPartyController::SendPartyRequest(player->SocketID);
    }
}

void UITargetDetailController::Whisper() {
    if (PlayerBase* player = TargetPlayer()) {
        UIPrivateMessageController::RequestPM(player->SocketID);
    }
}

void UITargetDetailController::RequestEquipment() {
    PlayerBase* player = TargetPlayer();
    // One wait serves the whole panel: after a change of target the button still stays blocked
    // until the first request ends.
    if (player == nullptr || WaitingForEquipment()) {
        return;
    }
    GameSend::Send(vnet::Packets::TARGET_PLAYER_INVENTORY, player->SocketID);
    // Copied because the target can change or vanish during the five seconds, and the time-out
    // line must name the player who was asked.
    askedName_ = player->strName;
    if (engine::ui::Button* button = _btnCharacterInfo.get()) {
        button->SetInteractable(false);
    }
    engine::Handle<UITargetDetailController> self(this);
    // Storing the timer is what makes WaitingForEquipment true. It runs on real time.
    equipmentReply_ = engine::Tweens::DelayedCall(
        engine::TweenTarget(gameObject()), kEquipmentReplySeconds,
        [self] {
            UITargetDetailController* panel = self.get();
            if (panel == nullptr) {
                return;
            }
            // The wait ends before the line is written, so the button comes back even without an
            // information bar.
            panel->EndEquipmentWait();
            if (UIInfoBarController* bar = UIInfoBarController::instanceSafely()) {
                // The name is another player's, and the bar shows rich text.
                bar->WriteText(fmt::format(fmt::runtime(kEquipmentTimedOut),
                                           engine::ui::EscapeRichText(panel->askedName_)));
            }
        },
        /*realtime=*/true);
}

void UITargetDetailController::EquipmentArrived() {
    EndEquipmentWait();
}

void UITargetDetailController::EndEquipmentWait() {
    equipmentReply_.Kill();
    // Emptying the reference makes WaitingForEquipment false, which lets the next request through.
    equipmentReply_ = engine::TweenRef();
    if (engine::ui::Button* button = _btnCharacterInfo.get()) {
        button->SetInteractable(true);
    }
}

void UITargetDetailController::Trade() {
    // The target is handed on unchecked, so it may be null.
    UITaskBarController::RequestTrade(TargetPlayer());
}

}  // namespace game
