// The monster the road's hunting legs are after: the walk picks it, the tap selects it and the
// attack brings it down.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace app {

struct Quarry {
    int32_t id = 0;  // socket id; 0 until the walk has picked one
    std::string name;
};

using SharedQuarry = std::shared_ptr<Quarry>;

}  // namespace app
