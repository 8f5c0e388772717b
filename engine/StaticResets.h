// Classes whose statics outlive one run of the client in a process (a test, a second run) say
// here, once, how to put them back; a fresh run calls ResetAll and names none of them.
#pragma once

#include <functional>
#include <string>

namespace engine {

class StaticResets {
public:
    // Registers `reset` under `name`, replacing an earlier one of that name. Returns true, so
    // that a source file can register from an initializer at namespace scope.
    static bool Add(std::string name, std::function<void()> reset);
    // Runs every registered reset, in the order of their names.
    static void ResetAll();
};

}  // namespace engine
