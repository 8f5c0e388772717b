// Logging seam of the platform layers: one place to route their log lines,
// so they follow the engine log once it is linked in.
#pragma once

#include <string>

namespace platform {

void LogWarning(const std::string& message);
void LogError(const std::string& message);

}  // namespace platform
