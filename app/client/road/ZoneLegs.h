// The legs of the headless road inside the zone, in the order the scripted player walks them. A
// feature that gives the player something new to do adds its leg here, in a file of its own.
#pragma once

#include <memory>
#include <vector>

#include "app/client/ZoneLeg.h"

namespace app {

std::vector<std::unique_ptr<ZoneLeg>> ZoneLegs();

}  // namespace app
