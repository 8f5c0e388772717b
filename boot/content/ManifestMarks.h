// Marks a content file for fetching again: its entry in the local patch
// manifest gets a hash that no real file has.
#pragma once

#include <string>

namespace game {

inline constexpr const char* kBrokenFileHash = "---------";

// Sets the hash of the first entry of <content folder>/version.json whose file
// name equals `fileName` ignoring case, and writes the manifest back (also when
// no entry matched). A missing or unreadable manifest is logged and left as it
// is: the patcher writes a fresh one on its next run and fetches every file.
void InvalidateManifestEntry(const std::string& fileName);

}  // namespace game
