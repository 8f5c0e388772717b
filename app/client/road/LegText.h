// What a leg reads off a text of the screen: its words, or nothing while the text is missing.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/ui/Text.h"

namespace app {

inline std::string TextOf(const engine::Handle<engine::ui::Text>& text) {
    return text ? text->text() : std::string();
}

}  // namespace app
