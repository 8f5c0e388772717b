/*
 * Draws the local player's values into texts and fill images, redrawing on value subscriptions
 * except for the position, which Update watches. Bind attaches to the current MainPlayer and keeps
 * its subscription tokens in tokens_, and Unbind needs those same tokens to detach. Entering the
 * world and enabling the bar both lead to Bind, after which RefreshAll draws the full state once.
 * Clicks on the experience lock go through a message box to the server, and the buttons change
 * through ChangedExpLock.
 */
#include "combat/bars/UIStateBar.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "core/services/WorldEvents.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/Time.h"
#include "net/Packets.h"
#include "world/WorldServices.h"
#include "world/support/GameSend.h"
#include "world/units/LocalPlayerServices.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitReceivers.h"
#include "world/zone/ZoneSettings.h"

namespace game {

namespace {

// Gives a fill between 0 and 1: 150 of 200 is 0.75, and 250 of 200 is held at 1. A maximum of zero
// or less gives an empty bar instead of a division by zero.
float Ratio(double current, double maximum) {
    if (maximum <= 0.0) {
        return 0.0f;
    }
    return static_cast<float>(std::clamp(current / maximum, 0.0, 1.0));
}

// A text that is not assigned is skipped, so callers pass their handles unchecked. Fill does the
// same for images.
void Write(const engine::Handle<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* t = text.get()) {
        t->SetText(std::move(value));
    }
}

void Fill(const engine::Handle<engine::ui::Image>& image, float amount) {
    if (engine::ui::Image* i = image.get()) {
        i->SetFillAmount(amount);
    }
}

}  // namespace

UIStateBar::UIStateBar() {
    Listen(UnitReceivers::OnHealthbarState(), [this](int32_t, vnet::HEALTHBAR_STATES state, bool local) {
        if (local) {
            SetHpBarState(state);
        }
    });
    Listen(WorldEvents::OnEnteredWorld(), [this] { Bind(); });
}

void UIStateBar::InitializeInstance() {
    // The hooks are static and can outlive this object, so they look up the instance on each call
    // instead of capturing it.
    WorldServices::UpdateCharacterName = [] {
        if (UIStateBar* bar = UIStateBar::instanceSafely()) {
            bar->UpdateCharacterName();
        }
    };
    LocalPlayerServices::ChangedExpLock = [](bool locked) {
        if (UIStateBar* bar = UIStateBar::instanceSafely()) {
            bar->ChangedExpLock(locked);
        }
    };
    // This callback holds a bare this, so OnDestroy has to remove it by its token.
    tokens_.zone = ZoneSettings::OnZoneSettingsChanged.Add([this] { RefreshMapName(); });
    if (engine::ui::Button* b = _btnExpLock.get()) {
        b->onClick.AddListener([this] { OnExpLockClicked(); });
    }
    if (engine::ui::Button* b = _btnExpUnlock.get()) {
        b->onClick.AddListener([this] { OnExpUnlockClicked(); });
    }
    // Shows experience gain as on until RefreshAll copies the player's own ExpLock or the hook
    // reports a state.
    ChangedExpLock(false);
}

void UIStateBar::OnDestroy() {
    Unbind();
    ZoneSettings::OnZoneSettingsChanged.Remove(tokens_.zone);
    // The hooks are shared, so they are cleared only if no other bar has become the instance
    // meanwhile; otherwise that bar would lose its updates.
    if (instanceSafely() == this || instanceSafely() == nullptr) {
        WorldServices::UpdateCharacterName = nullptr;
        LocalPlayerServices::ChangedExpLock = nullptr;
    }
}

void UIStateBar::OnEnable() {
    RefreshMapName();
    Bind();
}

MainPlayer* UIStateBar::Player() const {
    return bound_.get();
}

// May be called at any time: without a local player, or with the one already followed, it changes
// nothing, so repeated calls add no second set of subscriptions.
void UIStateBar::Bind() {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr || me == bound_.get()) {
        return;
    }
    // Has to run before bound_ and the tokens are overwritten, because the tokens belong to the
    // previous player's lists.
    Unbind();
    bound_ = engine::Handle<MainPlayer>(me);
    engine::Handle<UIStateBar> self(this);
    // Wraps a refresh method in a callback that holds a handle, so a notification after the bar is
    // gone does nothing.
    auto on = [self](void (UIStateBar::*refresh)()) {
        return [self, refresh] {
            if (UIStateBar* bar = self.get()) {
                (bar->*refresh)();
            }
        };
    };
    tokens_.health =
        me->iCurrentHealth.SubscribeValueChangedWithoutParameters(on(&UIStateBar::RefreshHealth));
    tokens_.maxHealth = me->iMaxHealth.SubscribeValueChangedWithoutParameters(on(&UIStateBar::RefreshHealth));
    tokens_.mana = me->iCurrentMana.SubscribeValueChangedWithoutParameters(on(&UIStateBar::RefreshMana));
    tokens_.maxMana = me->iMaxMana.SubscribeValueChangedWithoutParameters(on(&UIStateBar::RefreshMana));
    tokens_.level = me->bLevel.SubscribeValueChangedWithoutParameters(on(&UIStateBar::RefreshLevel));
    tokens_.exp = me->iCurrentEXP.SubscribeValueChangedWithoutParameters(on(&UIStateBar::RefreshExp));
    tokens_.maxExp = me->iMaxExp.SubscribeValueChangedWithoutParameters(on(&UIStateBar::RefreshExp));
    tokens_.info = me->MyInfoSettet.Add(on(&UIStateBar::RefreshAll));
    RefreshAll();
}

// If the player no longer exists there is nothing to unsubscribe from, and only the handle is
// cleared.
void UIStateBar::Unbind() {
    if (MainPlayer* me = bound_.get()) {
        me->iCurrentHealth.UnsubscribeValueChangedWithoutParameters(tokens_.health);
        me->iMaxHealth.UnsubscribeValueChangedWithoutParameters(tokens_.maxHealth);
        me->iCurrentMana.UnsubscribeValueChangedWithoutParameters(tokens_.mana);
        me->iMaxMana.UnsubscribeValueChangedWithoutParameters(tokens_.maxMana);
        me->bLevel.UnsubscribeValueChangedWithoutParameters(tokens_.level);
        me->iCurrentEXP.UnsubscribeValueChangedWithoutParameters(tokens_.exp);
        me->iMaxExp.UnsubscribeValueChangedWithoutParameters(tokens_.maxExp);
        me->MyInfoSettet.Remove(tokens_.info);
    }
    bound_ = {};
}

void UIStateBar::RefreshAll() {
    RefreshHealth();
    RefreshMana();
    RefreshLevel();
    RefreshExp();
    UpdateCharacterName();
    RefreshMapName();
    // The lock and the position have no value subscription in Bind, so they are copied from the
    // player here.
    if (MainPlayer* me = Player()) {
        ChangedExpLock(me->ExpLock);
        WritePosition(me->transform().position());
    }
}

void UIStateBar::RefreshHealth() {
    if (MainPlayer* me = Player()) {
        const int32_t current = me->iCurrentHealth.Value();
        const int32_t maximum = me->iMaxHealth.Value();
        Fill(_imgHpFill, Ratio(current, maximum));
        Write(_txtHP, fmt::format("{}/{}", current, maximum));
    }
}

void UIStateBar::RefreshMana() {
    if (MainPlayer* me = Player()) {
        const int32_t current = me->iCurrentMana.Value();
        const int32_t maximum = me->iMaxMana.Value();
        Fill(_imgMpFill, Ratio(current, maximum));
        Write(_txtMp, fmt::format("{}/{}", current, maximum));
    }
}

void UIStateBar::RefreshLevel() {
    if (MainPlayer* me = Player()) {
        Write(_txtLevel, std::to_string(me->bLevel.Value()));
    }
}

void UIStateBar::RefreshExp() {
    if (MainPlayer* me = Player()) {
        // The ratio is taken in double, since a float keeps only about seven digits and large
        // experience totals would lose their last ones.
        const float fill =
            Ratio(static_cast<double>(me->iCurrentEXP.Value()), static_cast<double>(me->iMaxExp.Value()));
        Fill(_imgExpFill, fill);
        // The text shows what the bar shows, so it never passes 100 %.
        const float shown = _imgExpFill ? _imgExpFill->fillAmount() : fill;
        // The percent sign stands before the number: 250 of 1000 gives a fill of 0.25 and the text
        // "Exp. %25.00".
        Write(_txtExp, fmt::format("Exp. %{:.2f}", 100.0 * shown));
    }
}

void UIStateBar::UpdateCharacterName() {
    if (MainPlayer* me = Player()) {
        Write(_txtCharacterName, me->strName);
    }
}

void UIStateBar::RefreshMapName() {
    Write(_txtMapName, "Zone : " + ZoneSettings::StrName);
}

// Shows x and z, the ground plane, cut towards zero: 812.9 and 455.2 read "812,455". The position
// is remembered unrounded for the comparison in Update.
void UIStateBar::WritePosition(engine::Vector3 position) {
    _lastPosition = position;
    Write(_txtPosition, fmt::format("{},{}", static_cast<int>(position.x), static_cast<int>(position.z)));
}

void UIStateBar::Update() {
    MainPlayer* me = Player();
    if (me == nullptr) {
        return;
    }
    const float now = static_cast<float>(engine::Time::time());
    if (now < _nextPositionUpdate) {
        return;
    }
    const engine::Vector3 position = me->transform().position();
    // Compares squared lengths, so 1e-10 stands for a distance of 0.00001. The next allowed time
    // moves on only after a redraw: a player who stood still sees the first step at once, while a
    // running player gets one redraw per kPositionUpdateSeconds.
    if ((position - _lastPosition).sqrMagnitude() >= 1e-10f) {
        WritePosition(position);
        _nextPositionUpdate = now + kPositionUpdateSeconds;
    }
}

// The state is stored even when it has no sprite. An index beyond the three sprites, or an empty
// entry, leaves the previous sprite in place.
void UIStateBar::SetHpBarState(vnet::HEALTHBAR_STATES state) {
    hpBarState = state;
    const auto index = static_cast<std::size_t>(state);
    engine::ui::Image* fill = _imgHpFill.get();
    if (fill != nullptr && index < _hpSprites.size() && _hpSprites[index]) {
        fill->SetSprite(_hpSprites[index]);
    }
}

// Exactly one of the two buttons is active: the lock button while gain is off, the unlock button
// while it is on.
void UIStateBar::ChangedExpLock(bool locked) {
    if (engine::ui::Button* b = _btnExpLock.get()) {
        b->gameObject().SetActive(locked);
    }
    if (engine::ui::Button* b = _btnExpUnlock.get()) {
        b->gameObject().SetActive(!locked);
    }
}

// This button is visible while gain is off, so a click asks to turn it on and sends locked as
// false.
void UIStateBar::OnExpLockClicked() {
    AskExpLock(kExpOnQuestion, false);
}

void UIStateBar::OnExpUnlockClicked() {
    AskExpLock(kExpOffQuestion, true);
}

void UIStateBar::AskExpLock(const char* question, bool locked) {
    // The buttons change only when the server's answer comes back.
    if (UIMessageBox* box = UIMessageBoxController::Show(kExpLockTitle, question, MessageBoxType::OkCancel)) {
        // Only the OK action is set, so cancelling sends nothing and the state stays as it was.
        box->ActionOK(
            [locked] { GameSend::Send(vnet::Packets::FIELD_CHANGED, vnet::FieldTypes::LOCK_EXP, locked); });
    }
}

}  // namespace game
