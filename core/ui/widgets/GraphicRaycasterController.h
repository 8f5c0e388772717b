// Answers whether the pointer is over the interface (anything but the two
// sticks), so a tap there does not also act on the world.
#pragma once

#include "core/singleton/Singleton.h"

namespace game {

class GraphicRaycasterController : public Singleton<GraphicRaycasterController> {
public:
    bool IsHoverOnUI() const;

protected:
    void InitializeInstance() override {}
};

}  // namespace game
