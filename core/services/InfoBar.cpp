/*
 * Forwards each call to the writer installed at that moment; with none, text is logged and
 * clearing does nothing.
 */
#include "core/services/InfoBar.h"

#include "engine/Log.h"

namespace game {

void InfoBar::WriteText(const std::string& text) {
    if (InfoBarWriter* bar = Get()) {
        bar->WriteText(text);
    } else {
        engine::Log::Info("information bar (not shown): " + text);
    }
}

void InfoBar::ClearAllText() {
    if (InfoBarWriter* bar = Get()) {
        bar->ClearAllText();
    }
}

}  // namespace game
