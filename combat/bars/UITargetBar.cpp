/*
 * Shows the unit the local player has selected in one of several layouts, chosen by the kind of
 * unit, and keeps its health and a direction marker current. Selection events, the destruction of
 * the target and leaving the world all end in SetTarget, the one place that swaps the target, its
 * subscriptions and the active layout. Health packets write to the unit and not to the bar, which
 * hears of them through those subscriptions. The button actions check the target again when
 * clicked.
 */
#include "combat/bars/UITargetBar.h"

#include <fmt/format.h>
#include <algorithm>

#include "core/services/WorldEvents.h"
#include "engine/Ease.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/looks/NamePlateBehaviour.h"
#include "world/looks/NamePlatesController.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"
#include "world/units/Npc.h"
#include "world/units/UnitController.h"
#include "world/zone/ZoneSettings.h"

namespace game {

namespace {

constexpr engine::Color kEnemyName = engine::Color::FromBytes(236, 92, 80);
constexpr engine::Color kFriendName = engine::Color::FromBytes(240, 240, 240);

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(shown);
    }
}

// The colour of the unit's name plate; a unit without a drawn plate is told apart as friend or foe.
engine::Color NameColor(const UnitBase& unit, bool enemy) {
    // The plate controller may not exist, and a unit may have no plate; both cases fall through to
    // the two fixed colours.
    NamePlatesController* plates = NamePlatesController::instanceSafely();
    if (NamePlateBehaviour* plate = plates != nullptr ? plates->PlateOf(&unit) : nullptr) {
        return plate->GetColor();
    }
    return enemy ? kEnemyName : kFriendName;
}

}  // namespace

UITargetBar::UITargetBar() {
    Receive(ReceiveTarget::UITargetBar_ReceivedTargetInfo, &UITargetBar::ReceivedTargetInfo);
    Listen(WorldEvents::OnEnteredWorld(), [this] { Bind(); });
    Listen(WorldEvents::OnLeftWorld(), [this] { SetTarget(nullptr); });
}

void UITargetBar::InitializeInstance() {
    engine::Handle<UITargetBar> self(this);
    // Ties a button to a member function through a handle, so a click after the bar is gone does
    // nothing. Buttons that are not assigned are skipped.
    auto wire = [self](const engine::Handle<engine::ui::Button>& button, void (UITargetBar::*action)()) {
        if (engine::ui::Button* b = button.get()) {
            b->onClick.AddListener([self, action] {
                if (UITargetBar* bar = self.get()) {
                    (bar->*action)();
                }
            });
        }
    };
    wire(_btnShowDrop, &UITargetBar::ShowDrop);
    wire(_btnSendParty, &UITargetBar::SendParty);
    wire(_btnTrade, &UITargetBar::Trade);
    for (const auto& button : _btnWhisper) {
        wire(button, &UITargetBar::Whisper);
    }
    for (const auto& button : _btnCharacterInfo) {
        wire(button, &UITargetBar::CharacterInfo);
    }
    // Drops the target as soon as its unit is destroyed, so the bar does not stay open for a unit
    // that has left. Other units' destruction is ignored.
    destroyedToken_ = UnitController::OnUnitDestroyed.Add([self](UnitBase* unit) {
        UITargetBar* bar = self.get();
        if (bar != nullptr && unit != nullptr && unit == bar->_target.get()) {
            bar->SetTarget(nullptr);
        }
    });
    Bind();
    // Bind sets a target itself when it finds a player. Without one, this call hides the layouts,
    // the marker and the bar.
    if (!bound_) {
        SetTarget(nullptr);
    }
}

// The target and the player are released separately, because each holds its own subscriptions to
// this bar.
void UITargetBar::OnDestroy() {
    ReleaseTarget();
    Unbind();
    UnitController::OnUnitDestroyed.Remove(destroyedToken_);
}

void UITargetBar::OnEnable() {
    Bind();
}

// Follows a new local player and takes over the selection already made. Calls for the same player
// return early, which keeps the selection callback single.
void UITargetBar::Bind() {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr || me == bound_.get()) {
        return;
    }
    Unbind();
    // Set before SetTarget below, which can activate this game object and so lead through OnEnable
    // back into Bind; that inner call then finds the same player and returns.
    bound_ = engine::Handle<MainPlayer>(me);
    engine::Handle<UITargetBar> self(this);
    selectToken_ = me->TargetSelected.Add([self](UnitBase* unit) {
        if (UITargetBar* bar = self.get()) {
            bar->SetTarget(unit);
        }
    });
    SetTarget(me->SelectedTarget());
}

void UITargetBar::Unbind() {
    if (MainPlayer* me = bound_.get()) {
        me->TargetSelected.Remove(selectToken_);
    }
    bound_ = {};
}

// Detaches from the old unit if it still exists. The active layout is left alone here; SetTarget
// resets it.
void UITargetBar::ReleaseTarget() {
    if (UnitBase* old = _target.get()) {
        old->iCurrentHealth.UnsubscribeValueChangedWithoutParameters(healthToken_);
        old->iMaxHealth.UnsubscribeValueChangedWithoutParameters(maxHealthToken_);
    }
    _target = {};
}

// Finds the layout by address, as _activeBar points into the array itself. Gives -1 while no
// target is shown.
int UITargetBar::ActiveLayout() const {
    for (std::size_t i = 0; i < _targetBarDatas.size(); ++i) {
        if (_activeBar == &_targetBarDatas[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void UITargetBar::SetTarget(UnitBase* unit) {
    // Comes first because the two health tokens are overwritten below, and the old unit could not
    // be unsubscribed without them. It also makes selecting the same unit twice harmless.
    ReleaseTarget();
    for (const TargetBarDatas& layout : _targetBarDatas) {
        Show(layout.Parent, false);
    }
    _activeBar = nullptr;
    if (unit != nullptr) {
        _target = engine::Handle<UnitBase>(unit);
        engine::Handle<UITargetBar> self(this);
        auto refresh = [self] {
            if (UITargetBar* bar = self.get()) {
                bar->RefreshHealth();
            }
        };
        healthToken_ = unit->iCurrentHealth.SubscribeValueChangedWithoutParameters(refresh);
        maxHealthToken_ = unit->iMaxHealth.SubscribeValueChangedWithoutParameters(refresh);

        MainPlayer* me = MainPlayer::Instance();
        // Without a local player nobody counts as an enemy, so a player target then gets the
        // friendly layout.
        const bool enemy = me != nullptr && me->IsEnemy(unit);
        // Only players are split into friend and foe; every other unit, hostile or not, uses the
        // monster layout.
        int layout = kMonsterLayout;
        if (unit->IsPlayer()) {
            layout = enemy ? kEnemyLayout : kPlayerLayout;
        }
        _activeBar = &_targetBarDatas[static_cast<std::size_t>(layout)];
        if (engine::ui::Text* name = _activeBar->TxtName.get()) {
            name->SetText(unit->strName);
            name->SetColor(NameColor(*unit, enemy));
        }
        if (engine::ui::Text* level = _activeBar->TxtLevel.get()) {
            level->SetText(fmt::format("Lv.{}", unit->bLevel.Value()));
        }
        Show(_activeBar->Parent, true);
    }
    ShowBar(unit != nullptr);
    // Draws the present health at once, since the subscriptions report only later changes. It
    // needs both _target and _activeBar to be set.
    if (unit != nullptr) {
        RefreshHealth();
    }
}

void UITargetBar::ShowBar(bool shown) {
    // The numbers stay up to date, but the bar shows the fill only.
    for (const TargetBarDatas& layout : _targetBarDatas) {
        if (engine::ui::Text* health = layout.TxtHealth.get()) {
            health->gameObject().SetActive(false);
        }
    }
    // With no target the bar switches off its own game object, and the next SetTarget with a unit
    // switches it on again.
    Show(_targetMarker, shown);
    gameObject().SetActive(shown);
}

void UITargetBar::RefreshHealth() {
    UnitBase* unit = _target.get();
    if (unit == nullptr || _activeBar == nullptr) {
        return;
    }
    const int32_t current = unit->iCurrentHealth.Value();
    const int32_t maximum = unit->iMaxHealth.Value();
    // 30 of 120 gives 0.25. The clamp also covers moments when the current value is above the
    // maximum, as when one of the two has been updated before the other.
    const float fill = maximum > 0
                           ? std::clamp(static_cast<float>(current) / static_cast<float>(maximum), 0.0f, 1.0f)
                           : 0.0f;
    if (engine::ui::Image* image = _activeBar->ImgFill.get()) {
        image->SetFillAmount(fill);
    }
    if (engine::ui::Image* trail = _activeBar->ImgFillFX.get()) {
        // Ends the trail's previous animation, so that quick hits do not leave several tweens
        // pulling the same image to different fills.
        engine::Tweens::KillTweensOf(engine::TweenTarget(*trail));
        engine::Handle<engine::ui::Image> handle(trail);
        // The trail starts from the fill it has now and follows the main bar after a delay. Going
        // from 0.8 to 0.5, the main fill jumps to 0.5 while the trail still shows the lost 0.3 for
        // a moment.
        engine::Tweens::To([handle] { return handle ? handle->fillAmount() : 0.0f; },
                           [handle](float f) {
                               if (handle) {
                                   handle->SetFillAmount(f);
                               }
                           },
                           fill, kFxSeconds)
            .SetDelay(kFxDelaySeconds)
            .SetEase(engine::Ease::Linear)
            .SetTarget(engine::TweenTarget(*trail));
    }
    if (engine::ui::Text* health = _activeBar->TxtHealth.get()) {
        health->SetText(fmt::format("{} / {}", current, maximum));
    }
}

// Places the marker at the local player and turns it towards the target each frame.
void UITargetBar::Update() {
    UnitBase* target = _target.get();
    MainPlayer* me = MainPlayer::Instance();
    engine::GameObject* marker = _targetMarker.get();
    if (target == nullptr || me == nullptr || marker == nullptr) {
        return;
    }
    const engine::Vector3 from = me->transform().position();
    engine::Vector3 direction = target->transform().position() - from;
    // Closer than 0.00001 there is no usable direction; it becomes zero, and the marker keeps its
    // last rotation.
    direction = direction.magnitude() > 1e-5f ? direction.normalized() : engine::Vector3::zero();
    marker->transform().SetPosition(from);
    if (direction.sqrMagnitude() > 0.0f) {
        marker->transform().SetRotation(engine::Quaternion::LookRotation(direction));
    }
}

// The fields are read in the order socket id, current health, maximum health. The values go to
// whichever known unit has that id, target or not; an unknown id ends the method before anything
// is written.
void UITargetBar::ReceivedTargetInfo(vnet::PacketReader& reader) {
    const int32_t socketId = reader.ReadInt();
    UnitController* units = UnitController::instanceSafely();
    UnitBase* unit = units != nullptr ? units->GetUnit(socketId) : nullptr;
    if (unit == nullptr) {
        return;
    }
    const int32_t current = reader.ReadInt();
    const int32_t maximum = reader.ReadInt();
    unit->iCurrentHealth.SetValue(current);
    unit->iMaxHealth.SetValue(maximum);
}

// Gives the target only if it is a player, and null for no target or any other unit. The party,
// whisper, information and trade actions rely on this check.
UnitBase* UITargetBar::PlayerTarget() const {
    UnitBase* unit = _target.get();
    return unit != nullptr && unit->IsPlayer() ? unit : nullptr;
}

void UITargetBar::ShowDrop() {
    UnitBase* unit = _target.get();
    // The cast gives null both for no target and for a unit that is not an Npc, so one test covers
    // the two.
    auto* npc = dynamic_cast<Npc*>(unit);
    if (npc != nullptr && npc->IsMonster() && ShowDropByNpcID) {
        ShowDropByNpcID(npc->ProtoID);
    }
}

void UITargetBar::SendParty() {
    if (UnitBase* player = PlayerTarget(); player != nullptr && SendPartyRequest) {
        SendPartyRequest(player->SocketID);
    }
}

void UITargetBar::Whisper() {
    if (UnitBase* player = PlayerTarget(); player != nullptr && RequestPM) {
        RequestPM(player->SocketID);
    }
}

void UITargetBar::CharacterInfo() {
    if (UnitBase* player = PlayerTarget()) {
        GameSend::Send(vnet::Packets::TARGET_PLAYER_INVENTORY, player->SocketID);
    }
}

void UITargetBar::Trade() {
    UnitBase* player = PlayerTarget();
    MainPlayer* me = MainPlayer::Instance();
    if (player == nullptr || me == nullptr) {
        return;
    }
    // The zone decides by both players' nations whether they may trade; if not, no request is
    // sent.
    if (!ZoneSettings::CanTradeBetween(player->GetNation(), me->GetNation())) {
        return;
    }
    GameSend::Send(vnet::Packets::TRADE, static_cast<int32_t>(vnet::TRADE_OPCODES::TRADE_REQUEST),
                   player->SocketID);
}

}  // namespace game
