// The library's console output (lines meant for a developer watching stdout).
// Tests swap the sink to capture what would be printed.
#pragma once

#include <functional>
#include <string>

namespace vnet {

class Console {
public:
    using Sink = std::function<void(const std::string&)>;

    static void WriteLine(const std::string& line);
    // Replaces the sink and returns the previous one; an empty sink restores stdout.
    static Sink SetSink(Sink sink);
};

}  // namespace vnet
