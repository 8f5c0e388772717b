// Plain text substitution used by the item tables (apostrophe escapes, colour tags, race ids).
#pragma once

#include <string>
#include <string_view>

namespace game::items_text {

// Replaces every occurrence of `from`, left to right, never rescanning replaced text.
inline void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) {
        return;
    }
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

}  // namespace game::items_text
