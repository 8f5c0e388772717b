// Decides whether a text may be handed to the system browser: only absolute
// http and https addresses with a well-formed host, nothing a shell or the
// browser could read as a local file, script or option.
#pragma once

#include <string_view>

namespace platform {

class UrlValidator {
public:
    static constexpr std::size_t MaxLength = 2048;

    // True for "http://host[:port][/path][?query][#fragment]" (scheme case-insensitive).
    static bool IsWebUrl(std::string_view url);
};

}  // namespace platform
