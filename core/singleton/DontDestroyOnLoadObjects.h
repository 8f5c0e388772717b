// Carries its object, and everything under it, across scene loads.
#pragma once

#include "core/singleton/Singleton.h"

namespace game {

class DontDestroyOnLoadObjects : public Singleton<DontDestroyOnLoadObjects> {
protected:
    // A duplicate's object survives too, although the duplicate component itself is removed.
    void InitializeInstance() override { engine::DontDestroyOnLoad(gameObject()); }
};

}  // namespace game
