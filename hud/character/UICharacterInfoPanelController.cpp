/*
 * Shows the local player's figures in a set of text fields and sends stat point requests to the
 * server. Bind subscribes one refresh method to each watched field of the current player and keeps
 * a matching remover in unsubscribe_, which Unbind runs before another player is taken. A change
 * on the player therefore leads straight to the refresh method that rewrites the text concerned.
 * Stat presses go the other way: StatUp sends a packet and locks the buttons, and EndStatWait
 * unlocks them when figures are refreshed or the delay runs out.
 */
#include "hud/character/UICharacterInfoPanelController.h"

#include <fmt/format.h>

#include "combat/presets/UISkillStatSaveController.h"
#include "core/data/GameDatas.h"
#include "core/services/ChatBar.h"
#include "core/services/WorldEvents.h"
#include "core/ui/UIExtensions.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "hud/frame/PartyPanelVisibility.h"
#include "net/Packets.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitReceivers.h"

namespace game {

namespace {

// Writes only when the handle still leads to a text, so a field that was never assigned or is
// already destroyed is skipped.
void Write(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) {
        t->SetText(value);
    }
}

}  // namespace

// With stat 90 and bonus 12 this gives "90(+12)"; with bonus 0 it gives "90".
std::string UICharacterInfoPanelController::StatText(int stat, int bonus) {
    return bonus != 0 ? fmt::format("{0}(+{1})", stat, bonus) : std::to_string(stat);
}

// Only 1 reads as ORC; every other value, 0 included, reads as HUMAN.
std::string UICharacterInfoPanelController::NationText(uint8_t nation) {
    return nation == 1 ? "ORC" : "HUMAN";
}

void UICharacterInfoPanelController::InitializeInstance() {
    // The listeners below hold this handle instead of a bare pointer, so a click or event that
    // arrives after the panel is destroyed finds null and does nothing.
    engine::Handle<UICharacterInfoPanelController> self(this);
    for (int i = 0; i < kStatCount; ++i) {
        if (engine::ui::Button* button = _btnStatUPs[static_cast<std::size_t>(i)].get()) {
            // The index is captured by value, so each button keeps its own stat number after the
            // loop has moved on.
            button->onClick.AddListener([self, i] {
                if (UICharacterInfoPanelController* panel = self.get()) {
                    panel->StatUp(i);
                }
            });
        }
    }
    engine::ui::WireClick(_btnStatReset, self, &UICharacterInfoPanelController::StatReset);
    // The stat presets live with the skills.
    if (engine::ui::Button* presets = _btnSaveStatPanelToggle.get()) {
        presets->onClick.AddListener([] {
            if (UISkillStatSaveController* save = UISkillStatSaveController::instanceSafely()) {
                save->ToggleStatPanel();
            }
        });
    }
    // The player object can appear or be replaced on entering the world, so the binding is tried
    // again then.
    entered_ = Subscription(WorldEvents::OnEnteredWorld(), [self] {
        if (UICharacterInfoPanelController* panel = self.get()) {
            panel->Bind();
        }
    });
    // The name is read as a plain value and has no change subscription in Bind, so a rename needs
    // this event to reach the text.
    renamed_ = Subscription(UnitReceivers::OnLocalPlayerRenamed(), [self] {
        if (UICharacterInfoPanelController* panel = self.get()) {
            panel->UpdateCharacterName();
        }
    });
    // Covers a player that already exists at this point; without one, Bind returns and the event
    // above does the work later.
    Bind();
}

void UICharacterInfoPanelController::OnDestroy() {
    // The pending delay is stopped first, then the handlers are taken off the player, which may
    // outlive this panel.
    statReply_.Kill();
    Unbind();
}

void UICharacterInfoPanelController::OnEnable() {
    Bind();
    SetPartyPanelVisible(false);
}

void UICharacterInfoPanelController::OnDisable() {
    SetPartyPanelVisible(true);
}

// Can be called repeatedly: subscriptions are made only when the player differs from the bound
// one, while the texts are rewritten on every call that finds a player.
void UICharacterInfoPanelController::Bind() {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return;
    }
    // An empty or expired handle gives null here, so the first binding and a player replaced after
    // destruction both take this branch.
    if (me != _player.get()) {
        // Must run before _player is reassigned, since it empties both the remover list and the
        // handle; done later it would drop the new binding.
        Unbind();
        _player = engine::Handle<MainPlayer>(me);
        engine::Handle<UICharacterInfoPanelController> self(this);
        // Turns a refresh method into a plain callback that checks the panel is still there before
        // calling it.
        auto on = [self](void (UICharacterInfoPanelController::*refresh)()) {
            return [self, refresh] {
                if (UICharacterInfoPanelController* panel = self.get()) {
                    (panel->*refresh)();
                }
            };
        };
        // Subscribes the handler and stores the step that undoes it, so the two cannot drift apart
        // when a field is added to the list below.
        auto watch = [this, me](auto& field, std::function<void()> handler) {
            const auto token = field.SubscribeValueChangedWithoutParameters(std::move(handler));
            engine::Handle<MainPlayer> owner(me);
            unsubscribe_.push_back([owner, &field, token] {
                // The field is captured by reference and lives inside the player, so the owner
                // must be tested before the field is touched.
                if (owner) {
                    field.UnsubscribeValueChangedWithoutParameters(token);
                }
            });
        };
        // Current and maximum share one text, so a change of either has to rewrite the whole pair.
        // The same holds for mana, experience and loyalty.
        watch(me->iCurrentHealth, on(&UICharacterInfoPanelController::RefreshHealth));
        watch(me->iMaxHealth, on(&UICharacterInfoPanelController::RefreshHealth));
        watch(me->iCurrentMana, on(&UICharacterInfoPanelController::RefreshMana));
        watch(me->iMaxMana, on(&UICharacterInfoPanelController::RefreshMana));
        watch(me->bLevel, on(&UICharacterInfoPanelController::RefreshLevel));
        watch(me->iCurrentEXP, on(&UICharacterInfoPanelController::RefreshExp));
        watch(me->iMaxExp, on(&UICharacterInfoPanelController::RefreshExp));
        watch(me->iLoyalty, on(&UICharacterInfoPanelController::RefreshLoyalty));
        watch(me->iLoyaltyMonthly, on(&UICharacterInfoPanelController::RefreshLoyalty));
        watch(me->FreeStatPoints, on(&UICharacterInfoPanelController::RefreshStats));
        for (std::size_t i = 0; i < kStatCount; ++i) {
            watch(me->Stats[i], on(&UICharacterInfoPanelController::RefreshStats));
            watch(me->BonusStats[i], on(&UICharacterInfoPanelController::RefreshStats));
        }
        watch(me->Attack, on(&UICharacterInfoPanelController::RefreshFigures));
        watch(me->Defence, on(&UICharacterInfoPanelController::RefreshFigures));
        watch(me->iMannerPoint, on(&UICharacterInfoPanelController::RefreshFigures));
        // The list holds addresses because watch needs the player's own fields; copies would never
        // report a change.
        for (auto* resist : {&me->FireResist, &me->IceResist, &me->LightningResist, &me->PoisonResist}) {
            watch(*resist, on(&UICharacterInfoPanelController::RefreshResistances));
        }
        // This is an event and not a watched field, so it is added and removed by hand instead of
        // through watch.
        const auto info = me->MyInfoSettet.Add(on(&UICharacterInfoPanelController::RefreshInfo));
        engine::Handle<MainPlayer> owner(me);
        unsubscribe_.push_back([owner, info] {
            if (MainPlayer* player = owner.get()) {
                player->MyInfoSettet.Remove(info);
            }
        });
    }
    // Subscriptions report only later changes, so the present values are written once here.
    // RefreshStats also ends a running stat wait, so showing the panel again unlocks the buttons.
    RefreshInfo();
    RefreshStats();
    RefreshFigures();
    RefreshResistances();
}

// Each remover checks its own player handle, so this also works after the player is gone. Clearing
// the list makes a second call do nothing.
void UICharacterInfoPanelController::Unbind() {
    for (auto& remove : unsubscribe_) {
        remove();
    }
    unsubscribe_.clear();
    _player = {};
}

// Rewrites the nation and class, which have no subscription of their own, along with the name and
// the paired figures. Stats, attack figures and resistances are left to their own methods, which
// Bind calls separately.
void UICharacterInfoPanelController::RefreshInfo() {
    MainPlayer* me = _player.get();
    if (me == nullptr) {
        return;
    }
    UpdateCharacterName();
    Write(_txtNation, NationText(me->bNation));
    Write(_txtJob, GameDatas::GetClassName(me->bClass));
    RefreshLevel();
    RefreshHealth();
    RefreshMana();
    RefreshExp();
    RefreshLoyalty();
}

void UICharacterInfoPanelController::UpdateCharacterName() {
    if (MainPlayer* me = _player.get()) {
        Write(_txtName, me->strName);
    }
}

void UICharacterInfoPanelController::RefreshHealth() {
    if (MainPlayer* me = _player.get()) {
        Write(_txtHitPoint, fmt::format("{}/{}", me->iCurrentHealth.Value(), me->iMaxHealth.Value()));
    }
}

void UICharacterInfoPanelController::RefreshMana() {
    if (MainPlayer* me = _player.get()) {
        Write(_txtManaPoint, fmt::format("{}/{}", me->iCurrentMana.Value(), me->iMaxMana.Value()));
    }
}

void UICharacterInfoPanelController::RefreshLevel() {
    if (MainPlayer* me = _player.get()) {
        Write(_txtLevel, std::to_string(me->bLevel.Value()));
    }
}

void UICharacterInfoPanelController::RefreshExp() {
    if (MainPlayer* me = _player.get()) {
        Write(_txtExp, fmt::format("{0} / {1}", me->iCurrentEXP.Value(), me->iMaxExp.Value()));
    }
}

void UICharacterInfoPanelController::RefreshLoyalty() {
    if (MainPlayer* me = _player.get()) {
        Write(_txtNationalPoint, fmt::format("{0}/{1}", me->iLoyalty.Value(), me->iLoyaltyMonthly.Value()));
    }
}

void UICharacterInfoPanelController::RefreshStats() {
    MainPlayer* me = _player.get();
    if (me == nullptr) {
        return;
    }
    // New figures are the server's answer to a stat request.
    EndStatWait();
    // Free points decide what is visible: with 3 left the raise buttons and _statsPanel show, with
    // 0 both are hidden while the stat texts stay up to date.
    const int free = me->FreeStatPoints.Value();
    Write(_txtStatPoints, std::to_string(free));
    for (std::size_t i = 0; i < kStatCount; ++i) {
        Write(_txtStats[i], StatText(me->Stats[i].Value(), me->BonusStats[i].Value()));
        UIExtensions::SetVisible(_btnStatUPs[i], free > 0);
    }
    UIExtensions::SetVisible(_statsPanel, free > 0);
}

void UICharacterInfoPanelController::RefreshFigures() {
    if (MainPlayer* me = _player.get()) {
        Write(_txtAttack, std::to_string(me->Attack.Value()));
        Write(_txtDefence, std::to_string(me->Defence.Value()));
        Write(_txtMannger, std::to_string(me->iMannerPoint.Value()));
    }
}

void UICharacterInfoPanelController::RefreshResistances() {
    if (MainPlayer* me = _player.get()) {
        // The order here must match the order of _txtResistances, because the loop pairs them by
        // index. The loop runs to the size of the text array, so both must keep the same length.
        const int32_t values[] = {me->FireResist.Value(), me->IceResist.Value(), me->LightningResist.Value(),
                                  me->PoisonResist.Value()};
        for (std::size_t i = 0; i < _txtResistances.size(); ++i) {
            Write(_txtResistances[i], std::to_string(values[i]));
        }
    }
}

// Ignored without a player, for an index outside 0 to 4, with no free points, or while an earlier
// request is still waiting.
void UICharacterInfoPanelController::StatUp(int index) {
    MainPlayer* me = _player.get();
    if (me == nullptr || index < 0 || index >= kStatCount || me->FreeStatPoints.Value() <= 0 ||
        WaitingForStats()) {
        return;
    }
    // Nothing is changed locally; the shown stat moves only when the player's fields change and
    // RefreshStats runs.
    GameSend::Send(vnet::Packets::STAT_UPGRADE, static_cast<int32_t>(index));
    // All the raise buttons are locked, not just the pressed one, so one request is pending at a
    // time.
    for (const auto& button : _btnStatUPs) {
        if (button) {
            button->SetInteractable(false);
        }
    }
    engine::Handle<UICharacterInfoPanelController> self(this);
    // Holding this reference is what makes WaitingForStats true. The delay unlocks the buttons if
    // no new figures arrive, and it runs in real time, so the game's time scale does not stretch
    // it.
    statReply_ = engine::Tweens::DelayedCall(
        engine::TweenTarget(gameObject()), kStatReplySeconds,
        [self] {
            if (UICharacterInfoPanelController* panel = self.get()) {
                panel->EndStatWait();
            }
        },
        /*realtime=*/true);
    const float now = static_cast<float>(engine::Time::time());
    // The hint appears at most once per 300 seconds. A press at 40 s writes it and sets the next
    // time to 340, so a press at 200 s is silent and one at 341 s writes it again.
    if (now > _nextStatHintTime) {
        _nextStatHintTime = now + kStatHintSeconds;
        ChatBar::WriteSystemLine(kStatHintTurkish);
        ChatBar::WriteSystemLine(kStatHintEnglish);
    }
}

// Reached from both the delay and RefreshStats, so it must do no harm when no wait is running. The
// empty reference makes WaitingForStats false again.
void UICharacterInfoPanelController::EndStatWait() {
    statReply_.Kill();
    statReply_ = engine::TweenRef();
    for (const auto& button : _btnStatUPs) {
        if (button) {
            button->SetInteractable(true);
        }
    }
}

// Sends the packet without a payload; the resulting figures come back through the subscriptions
// made in Bind.
void UICharacterInfoPanelController::StatReset() {
    GameSend::Send(vnet::Packets::STAT_RESET);
}

}  // namespace game
