/*
 * Walks the settings window through one change of the background volume, one stage per call of
 * Step, so it relies on being called again until it returns Done. Each stage either returns
 * Waiting and leaves everything as it was, or does its action, moves stage_ on and returns Acted.
 * The volume read when the window is opened is kept in before_, and the later stages compare
 * against it to tell that the tap took effect. Waiting turns the same stage_ into the text of what
 * is still missing.
 */
#include "app/client/road/SettingsLeg.h"

#include <fmt/format.h>

#include "core/prefs/LocalPrefs.h"
#include "core/services/UISettingsController.h"
#include "core/sound/SoundController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "hud/frame/UITaskBarController.h"
#include "hud/settings/UISettingsPanels.h"

namespace app {

std::string SettingsLeg::Waiting() const {
    switch (stage_) {
        case Stage::Open:
            return "the settings button";
        case Stage::MoveMusic:
            return "the settings window's background sounds slider";
        case Stage::AwaitMusic:
            return "the background sounds slider to move";
        case Stage::Close:
            return "the settings window's close button";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress SettingsLeg::Step(ZoneLegContext& context) {
    // The window opens from the task bar's row of windows.
    game::UITaskBarController* bar = game::UITaskBarController::instanceSafely();
    engine::GameObject* opener =
        bar != nullptr && bar->_btnSettings ? &bar->_btnSettings->gameObject() : nullptr;
    game::UISettingsController* settings = game::UISettingsController::instanceSafely();
    game::UISoundOptionPanel* sound = game::UISoundOptionPanel::instanceSafely();
    game::UIWindow* window =
        settings != nullptr ? settings->gameObject().GetComponent<game::UIWindow>() : nullptr;
    // The controllers are looked up afresh on every call and no pointer to them is kept between
    // calls. With any of them absent no stage runs, so the stages below use them without further
    // checks.
    if (opener == nullptr || window == nullptr || sound == nullptr || !sound->BackgroundSoundVolume) {
        return Progress::Waiting;
    }
    game::UISliderValueChanger& music = *sound->BackgroundSoundVolume;
    switch (stage_) {
        case Stage::Open:
            if (!context.press(opener)) {
                return Progress::Waiting;
            }
            // The value is taken before the slider is touched, as AwaitMusic needs it to notice
            // the change.
            before_ = music.Value();
            stage_ = Stage::MoveMusic;
            return Progress::Acted;
        case Stage::MoveMusic: {
            const auto* track =
                music._slider ? engine::ui::RectTransform::Of(music._slider->gameObject()) : nullptr;
            // The window being shown is not enough: a tap is only a screen position, so the slider
            // itself must be reachable or the tap would land on something else.
            if (!window->IsShown() || track == nullptr ||
                !context.driver.IsReachable(music._slider->gameObject())) {
                return Progress::Waiting;
            }
            // A person taps away from where the slider stands, so a run on the same data moves it too.
            const engine::ui::Rect r = track->worldRect();
            // A slider at 0.3 is tapped at three quarters of its width, one at 0.5 or above at one
            // quarter. The tapped point is thus at least a quarter of the track away from the
            // current value. On a track with x 100 and width 200 these points are x 250 and x 150.
            const float along = music._slider->normalizedValue() < 0.5f ? 0.75f : 0.25f;
            context.driver.Tap({r.x + r.width * along, r.y + r.height * 0.5f});
            context.say("settings: taps the background sounds slider");
            stage_ = Stage::AwaitMusic;
            return Progress::Acted;
        }
        case Stage::AwaitMusic: {
            // The press lands with the next frame's input.
            if (music.Value() == before_) {
                return Progress::Waiting;
            }
            const game::SoundController* output = game::SoundController::instance();
            // A volume of -1 in the message marks that there was no audio source to read, just as
            // the default of -1 below marks a preference that isn't stored.
            const float playing = output != nullptr && output->_backgroundAudioSource
                                      ? output->_backgroundAudioSource->volume
                                      : -1.f;
            context.say(fmt::format(
                "settings: background sounds {:.2f} -> {:.2f}, stored {:.2f}, playing at {:.2f}", before_,
                music.Value(), game::LocalPrefs::GetFloat("BackgroundSounds", -1.f), playing));
            context.picture(RoadScreen::ZoneSettings);
            stage_ = Stage::Close;
            return Progress::Acted;
        }
        case Stage::Close:
            if (!context.press(ObjectOf(window->_btnClose))) {
                return Progress::Waiting;
            }
            context.say("settings: the settings window is closed");
            stage_ = Stage::Done;
            return Progress::Done;
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
