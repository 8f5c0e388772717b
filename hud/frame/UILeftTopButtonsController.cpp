/*
 * Wires the fan's buttons to the windows and requests behind them, and slides the folding ones
 * between their resting places and the toggle. InitializeInstance has to run before the first
 * fold, since ToggleOpenClose moves only what was recorded in _homePositions. The zone listener
 * and the CloseVariousWindow hook set up there are taken back in OnDestroy. Both blink switches
 * share one helper, which drives an endless colour tween.
 */
#include "hud/frame/UILeftTopButtonsController.h"

#include "core/ui/UIExtensions.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "hud/frame/UIVariousController.h"
#include "items/drops/UIDropSearchController.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"
#include "world/zone/ZoneSettings.h"

namespace game {

namespace {

// Every call first stops the running blink and resets the image to white, so repeated calls with
// true never stack tweens, and a call with false leaves the plain colour rather than one caught
// halfway.
void Wink(engine::ui::Image* image, bool on) {
    if (image == nullptr) {
        return;
    }
    engine::Tweens::KillTweensOf(engine::TweenTarget(*image));
    image->SetColor(engine::Color::white());
    if (!on) {
        return;
    }
    // The loop has no end of its own and may outlast the image, so the tween's callbacks go
    // through a handle and do nothing once the image is gone.
    engine::Handle<engine::ui::Image> handle(image);
    engine::Tweens::To([handle] { return handle ? handle->color() : engine::Color::white(); },
                       [handle](engine::Color c) {
                           if (handle) {
                               handle->SetColor(c);
                           }
                       },
                       UILeftTopButtonsController::kWinkColor, UILeftTopButtonsController::kWinkSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(engine::TweenTarget(*image));
}

}  // namespace

void UILeftTopButtonsController::InitializeInstance() {
    engine::Handle<UILeftTopButtonsController> self(this);
    engine::ui::WireClick(_btnToggleOpenClose, self, &UILeftTopButtonsController::ToggleOpenClose);
    if (_btnQuests) {
        _btnQuests->onClick.AddListener([] {
            if (UIVariousController* various = UIVariousController::instance()) {
                various->Open(UIVariousController::kQuestTab);
            }
        });
    }
    if (_btnDailyGiftsOpen) {
        _btnDailyGiftsOpen->onClick.AddListener([] {
            // The tap only asks the server for the gift list; no window is opened here.
            GameSend::Send(vnet::Packets::DAILY_GIFTS,
                           static_cast<int32_t>(vnet::DAILY_GIFTS_OPCODE::GIFT_LIST));
        });
    }
    if (_btnDrops) {
        _btnDrops->onClick.AddListener([] {
            if (UIDropSearchController* drops = UIDropSearchController::instance()) {
                drops->Show();
            }
        });
    }
    // The hook captures nothing and looks the frame up when called, so it holds no pointer that
    // could go stale.
    UIDropSearchController::CloseVariousWindow = [] {
        if (UIVariousController* various = UIVariousController::instanceSafely()) {
            various->Close();
        }
    };
    // The windows these open are not part of the client yet: their buttons stand, but take no taps.
    for (const auto& button :
         {_btnPus, _btnRank, _btnSpecialGift, _btnGamble, _btnLastWinners, _btnTicket, _btnWiki}) {
        if (button) {
            button->SetInteractable(false);
        }
    }
    // The places are read while the fan is still unfolded (_expanded starts true). Read after a
    // fold, they would all be the toggle's position and the fan could not spread again.
    for (const auto& rect : _otherButtons) {
        if (rect) {
            _homePositions.push_back({rect, rect->anchoredPosition()});
        }
    }
    zoneToken_ = ZoneSettings::OnZoneSettingsChanged.Add([self] {
        if (UILeftTopButtonsController* fan = self.get()) {
            fan->RefreshRankButton();
        }
    });
    // The listener reports only later changes, so the present zone's value is applied once by
    // hand.
    RefreshRankButton();
}

// The token stored at registration is what identifies the listener to remove.
void UILeftTopButtonsController::OnDestroy() {
    ZoneSettings::OnZoneSettingsChanged.Remove(zoneToken_);
    UIDropSearchController::CloseVariousWindow = nullptr;
}

void UILeftTopButtonsController::OnEnable() {
    // Nothing is kept of quests yet, so none is completed.
    ToggleQuestWink(false);
}

void UILeftTopButtonsController::RefreshRankButton() {
    UIExtensions::SetVisible(_btnRank, ZoneSettings::RankableZone);
}

// Null when the button is not set, so callers must test the result.
engine::GameObject* UILeftTopButtonsController::DailyGiftsButton() const {
    return _btnDailyGiftsOpen ? &_btnDailyGiftsOpen->gameObject() : nullptr;
}

void UILeftTopButtonsController::ToggleQuestWink(bool on) {
    Wink(_imgQuest.get(), on);
}

void UILeftTopButtonsController::ToggleLevelGiftWink(bool on) {
    Wink(_imgLevelGift.get(), on);
}

// The state flips first, and the direction follows from the new state. With the toggle at (0, 0)
// and a home at (100, 0), unfolding runs from (0, 0) to (100, 0) and folding runs back, each in
// half a second.
void UILeftTopButtonsController::ToggleOpenClose() {
    _expanded = !_expanded;
    const auto* toggle =
        _btnToggleOpenClose ? engine::ui::RectTransform::Of(_btnToggleOpenClose->gameObject()) : nullptr;
    const engine::Vector2 origin = toggle != nullptr ? toggle->anchoredPosition() : engine::Vector2{};
    for (const ButtonHomePosition& home : _homePositions) {
        engine::ui::RectTransform* rect = home.Button.get();
        if (rect == nullptr) {
            continue;
        }
        // A fold still under way must stop here: it would compete for the position and switch the
        // button off at its end, even though the fan is now unfolding.
        engine::Tweens::KillTweensOf(engine::TweenTarget(*rect));
        const engine::Vector2 from = _expanded ? origin : home.Position;
        const engine::Vector2 to = _expanded ? home.Position : origin;
        rect->SetAnchoredPosition(from);
        // Folded buttons are inactive, so each is switched on for its slide, after it has been put
        // at the starting point.
        rect->gameObject().SetActive(true);
        engine::Handle<engine::ui::RectTransform> handle(rect);
        auto move =
            engine::Tweens::To([handle] { return handle ? handle->anchoredPosition() : engine::Vector2{}; },
                               [handle](engine::Vector2 p) {
                                   if (handle) {
                                       handle->SetAnchoredPosition(p);
                                   }
                               },
                               to, kFoldSeconds)
                .SetEase(_expanded ? engine::Ease::OutBack : engine::Ease::InBack)
                .SetTarget(engine::TweenTarget(*rect));
        // Only a fold hides the button, and only at the end of the slide, so the movement stays
        // visible.
        if (!_expanded) {
            move.OnComplete([handle] {
                if (handle) {
                    handle->gameObject().SetActive(false);
                }
            });
        }
    }
}

}  // namespace game
