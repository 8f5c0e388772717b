// Which store a build is compared against: desktop builds compare and offer
// updates as Android builds do.
#pragma once

namespace game {

enum class BuildPlatform { Desktop, Android, IOS };

}  // namespace game
