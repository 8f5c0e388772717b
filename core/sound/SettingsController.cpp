/*
 * Looks the settings controller up only when the hand-over event fires, so that controller may
 * appear later than this one. A zero token means no subscription, and OnDestroy then removes
 * nothing.
 */
#include "core/sound/SettingsController.h"

#include "core/services/StartScreenEvents.h"
#include "core/services/UISettingsController.h"

namespace game {

void SettingsController::InitializeInstance() {
    _subscription = StartScreenEvents::OnSampleSceneLoading().Add([] {
        if (UISettingsController* settings = UISettingsController::instance())
            settings->InitializeSettings();
    });
}

void SettingsController::OnDestroy() {
    if (_subscription != 0)
        StartScreenEvents::OnSampleSceneLoading().Remove(_subscription);
    _subscription = 0;
}

}  // namespace game
