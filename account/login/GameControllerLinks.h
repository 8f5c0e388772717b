// Connects the game controller to the layers above it: the auto-hunt
// companion, the local player, the game connection and the content bundles.
#pragma once

namespace game {

// Idempotent; the login screen calls it when it starts.
void InstallGameControllerLinks();

}  // namespace game
