/*
 * Fades the interface through the settings window and brings it back with taps in the middle of
 * the screen. The alpha of the game's canvas group is the measure throughout: below 1 the
 * interface has faded, at exactly 1 it is back. Each Step does at most one press or tap, so the
 * gesture is spread over several calls. If it has no effect in time, AwaitShown returns to Tap for
 * another round.
 */
#include "app/client/road/RestoreInterfaceLeg.h"

#include <fmt/format.h>

#include "core/game/GameController.h"
#include "core/services/UISettingsController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "hud/frame/UITaskBarController.h"
#include "hud/settings/UISettingsPanels.h"

namespace app {

namespace {

// Step sends a single tap per call, so the gesture takes this many calls.
constexpr int kTapsToRestore = 5;
// Steps after the fifth tap before the gesture counts as missed and is made again.
constexpr int kPatience = 30;

}  // namespace

std::string RestoreInterfaceLeg::Waiting() const {
    switch (stage_) {
        case Stage::Open:
            return "the settings button";
        case Stage::ChoosePage:
            return "the settings window's item visuals page";
        case Stage::Hide:
            return "the Hide UI button to fade the interface";
        case Stage::Tap:
        case Stage::AwaitShown:
            return "five taps in the middle of the screen to bring the interface back";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress RestoreInterfaceLeg::Step(ZoneLegContext& context) {
    game::UITaskBarController* bar = game::UITaskBarController::instanceSafely();
    game::UISettingsController* settings = game::UISettingsController::instanceSafely();
    game::UISettingsPusHidePanel* visuals = game::UISettingsPusHidePanel::instanceSafely();
    game::GameController* game = game::GameController::instance();
    // The window is a component on the settings controller's own object, and its IsShown tells
    // whether the settings are open.
    game::UIWindow* window =
        settings != nullptr ? settings->gameObject().GetComponent<game::UIWindow>() : nullptr;
    if (bar == nullptr || !bar->_btnSettings || window == nullptr || visuals == nullptr ||
        !visuals->_btnHideUI || game == nullptr || !game->_canvasGroup) {
        return Progress::Waiting;
    }
    // Read once before the switch, so a stage judges the interface as it stood before its own
    // press or tap.
    const float alpha = game->_canvasGroup->alpha();
    switch (stage_) {
        case Stage::Open:
            if (!context.press(&bar->_btnSettings->gameObject())) {
                return Progress::Waiting;
            }
            stage_ = Stage::ChoosePage;
            return Progress::Acted;
        case Stage::ChoosePage: {
            if (!window->IsShown()) {
                return Progress::Waiting;
            }
            for (const auto& tab : settings->_panelButtons) {
                // The page is found by its tab's object name, which must match exactly. If no tab
                // matches or the press is not accepted, the whole list is searched again on the
                // next step.
                if (tab && tab->gameObject().name() == "TabItem Visuals" &&
                    context.press(&tab->gameObject())) {
                    stage_ = Stage::Hide;
                    return Progress::Acted;
                }
            }
            return Progress::Waiting;
        }
        case Stage::Hide:
            if (!context.press(&visuals->_btnHideUI->gameObject())) {
                return Progress::Waiting;
            }
            stage_ = Stage::Tap;
            return Progress::Acted;
        case Stage::Tap: {
            // Only the first tap waits for the fade. Once the gesture has begun, it runs on
            // whatever the alpha is.
            if (taps_ == 0 && alpha == 1.f) {
                // The press lands with the next frame's input.
                return Progress::Waiting;
            }
            if (taps_ == 0) {
                context.say(
                    fmt::format("restore: Hide UI faded the interface to {:.0f}%, the settings window is {}",
                                alpha * 100.f, window->IsShown() ? "open" : "closed"));
            }
            const engine::Vector2 middle{engine::ui::Screen::width() / 2.f,
                                         engine::ui::Screen::height() / 2.f};
            context.driver.Tap(middle);
            // The counter goes up before the comparison, so the fifth tap makes it 5 and ends the
            // gesture in the same step.
            if (++taps_ == kTapsToRestore) {
                stage_ = Stage::AwaitShown;
                waited_ = 0;
            }
            return Progress::Acted;
        }
        case Stage::AwaitShown:
            if (alpha == 1.f) {
                context.say(
                    fmt::format("restore: {} taps in the middle of the screen brought the interface back",
                                kTapsToRestore));
                stage_ = Stage::Done;
                return Progress::Done;
            }
            // Steps 1 to 30 keep waiting; the 31st gives the gesture up as missed.
            if (++waited_ > kPatience) {
                context.say("restore: the taps did not bring the interface back; tapping again");
                // Without this reset the next tap would count as the sixth, and the equality test
                // in Tap would not be met again.
                taps_ = 0;
                stage_ = Stage::Tap;
            }
            return Progress::Waiting;
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
