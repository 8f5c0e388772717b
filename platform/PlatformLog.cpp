#include "platform/PlatformLog.h"

#include <cstdio>

namespace platform {

void LogWarning(const std::string& message) {
    std::fprintf(stderr, "[warning] %s\n", message.c_str());
}

void LogError(const std::string& message) {
    std::fprintf(stderr, "[error] %s\n", message.c_str());
}

}  // namespace platform
