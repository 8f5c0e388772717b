#include "engine/StaticResets.h"

#include <map>

namespace engine {
namespace {

// Filled while the program's statics are initialised, so it must exist before the first of them.
std::map<std::string, std::function<void()>>& Resets() {
    static std::map<std::string, std::function<void()>> resets;
    return resets;
}

}  // namespace

bool StaticResets::Add(std::string name, std::function<void()> reset) {
    Resets()[std::move(name)] = std::move(reset);
    return true;
}

void StaticResets::ResetAll() {
    for (const auto& [name, reset] : Resets()) {
        if (reset) {
            reset();
        }
    }
}

}  // namespace engine
