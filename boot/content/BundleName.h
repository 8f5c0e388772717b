// File names of content bundles: code names an asset key, the file is the MD5
// of the lower-cased ASCII key in upper-case hex, plus ".v".
#pragma once

#include <string>
#include <string_view>

namespace game {

// 32 upper-case hex digits. Letters A-Z are lower-cased first; a character
// outside ASCII (each UTF-8 sequence) becomes '?'.
std::string BundleHashName(std::string_view key);

// BundleHashName(key) + ".v"
std::string BundleFileName(std::string_view key);

}  // namespace game
