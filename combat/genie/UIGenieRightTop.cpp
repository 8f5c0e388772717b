/*
 * Shows the companion's remaining minutes and lets the player start it, stop it or open the detail
 * panel. Changes arrive as events for the zone, the time and the running state, and each one
 * refreshes its own part of the widget. A button press only sends a request to GenieController;
 * the buttons swap when the controller reports the change.
 */
#include "combat/genie/UIGenieRightTop.h"

#include <algorithm>

#include <fmt/format.h>

#include "combat/genie/GenieController.h"
#include "combat/genie/UIGenieDetail.h"
#include "core/services/InfoBar.h"
#include "core/services/InventoryService.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "world/units/MainPlayer.h"
#include "world/zone/ZoneSettings.h"

namespace game {

void UIGenieRightTop::InitializeInstance() {
    if (instanceSafely() != this) {
        return;
    }
    engine::Handle<UIGenieRightTop> self(this);
    engine::ui::WireClick(_btnStart, self, &UIGenieRightTop::GenieStart);
    engine::ui::WireClick(_btnStop, self, &UIGenieRightTop::GenieStop);
    engine::ui::WireClick(_btnStopSkillBar, self, &UIGenieRightTop::GenieStop);
    engine::ui::WireClick(_btnDetail, self, &UIGenieRightTop::OpenDetail);
    // The tokens identify these listeners, and OnDestroy hands them back to remove them.
    zoneToken_ = ZoneSettings::OnZoneSettingsChanged.Add([self] {
        if (UIGenieRightTop* w = self.get()) {
            w->RefreshVisibility();
        }
    });
    timeToken_ = GenieController::OnGenieTimeChanged.Add([self](int16_t minutes) {
        if (UIGenieRightTop* w = self.get()) {
            w->UpdateGenieTime(minutes);
        }
    });
    // The event's own flag is ignored: RefreshButtons reads GenieStarted, so that must already
    // hold the new state when the event is raised.
    toggleToken_ = GenieController::OnToggled.Add([self](bool) {
        if (UIGenieRightTop* w = self.get()) {
            w->RefreshButtons();
        }
    });
    // Takes over the time the controller already knows, since no event repeats it for a widget
    // built later.
    if (GenieController* genie = GenieController::instanceSafely()) {
        GenieTime = genie->GenieTime;
    }
    UpdateGenieTime(GenieTime);
    RefreshVisibility();
    RefreshButtons();
}

void UIGenieRightTop::OnDestroy() {
    ZoneSettings::OnZoneSettingsChanged.Remove(zoneToken_);
    GenieController::OnGenieTimeChanged.Remove(timeToken_);
    GenieController::OnToggled.Remove(toggleToken_);
}

void UIGenieRightTop::RefreshVisibility() {
    if (engine::GameObject* content = _content.get()) {
        content->SetActive(ZoneSettings::MapGenieActive);
    }
}

// False without a content object, and also when a parent of it is hidden.
bool UIGenieRightTop::Shown() const {
    const engine::GameObject* content = _content.get();
    return content != nullptr && content->activeInHierarchy();
}

void UIGenieRightTop::RefreshButtons() {
    const bool running = GenieController::GenieStarted;
    if (engine::ui::Button* start = _btnStart.get()) {
        start->gameObject().SetActive(!running);
    }
    if (engine::ui::Button* stop = _btnStop.get()) {
        stop->gameObject().SetActive(running);
    }
}

// The checks run in order: already running, sitting, time left, item in the bag. With time left no
// item is touched; without it the player is asked before one is used.
void UIGenieRightTop::GenieStart() {
    GenieController* genie = GenieController::instance();
    if (genie == nullptr || GenieController::GenieStarted) {
        return;
    }
    const MainPlayer* me = MainPlayer::Instance();
    if (me != nullptr && me->IsSitdown) {
        InfoBar::WriteText(UIExtensions::Colorize(kSittingLine, kSittingColor));
        return;
    }
    if (GenieTime > 0) {
        genie->RequestStart();
        return;
    }
    InventoryService* bag = InventoryService::Get();
    const UserItemData* item = bag != nullptr ? bag->FindItemSlotByID(kGenieItemID) : nullptr;
    if (item == nullptr) {
        InfoBar::WriteText(kNoItemLine);
        return;
    }
    // Only the slot number is kept for the answer, because the item pointer belongs to the bag and
    // may no longer be valid when the player presses OK.
    const int32_t slot = item->SlotIndex;
    if (UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
            kUseItemTitle, kUseItemQuestion, MessageBoxType::OkCancel)) {
        // OK asks only for the item to be used; this path does not request a start itself.
        box->ActionOK([slot] {
            if (GenieController* g = GenieController::instance()) {
                g->RequestUseItem(slot);
            }
        });
    }
}

void UIGenieRightTop::GenieStop() {
    if (GenieController* genie = GenieController::instance()) {
        genie->GenieStop();
    }
}

void UIGenieRightTop::OpenDetail() {
    if (UIGenieDetail* detail = UIGenieDetail::instance()) {
        detail->Open();
    }
}

// Keeps the minutes for GenieStart's check and redraws both text and bar.
void UIGenieRightTop::UpdateGenieTime(int16_t minutes) {
    GenieTime = minutes;
    if (engine::ui::Text* text = _txtGenieRemaining.get()) {
        text->SetText(fmt::format(kTimeFormat, minutes));
    }
    if (engine::ui::Image* fill = _imgFill.get()) {
        // 30 minutes fill 30 / 120 = 0.25 of the bar. 180 minutes would give 1.5 and are held at a
        // full bar, while the text still shows 180.
        fill->SetFillAmount(std::clamp(static_cast<float>(minutes) / kFullBarMinutes, 0.0f, 1.0f));
    }
}

}  // namespace game
