// What of the client lives for the whole run, whatever scene is in front:
// the content and its tables, both connections, the game, sound and settings
// controllers, picture downloads, the message boxes with the server's error
// line, and the loading screen.
#pragma once

namespace app {

// Creates them as root objects that survive scene loads, and registers the
// templates the content bundles name.
void BuildRunLongServices();

}  // namespace app
