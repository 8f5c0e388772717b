// The settings window, as far as core services need it: loading the stored
// settings into the game once the content is ready. The settings subsystem
// grows this into the window with its panels; for now the sound panel's
// stored values are applied to the sound controller.
#pragma once

#include "core/singleton/Singleton.h"

namespace game {

class UISettingsController : public Singleton<UISettingsController> {
public:
    // Applies the stored settings on the first call only; later calls return at once.
    void InitializeSettings();
    bool IsInitialized() const { return _initialized; }

protected:
    void InitializeInstance() override {}

private:
    bool _initialized = false;
};

}  // namespace game
