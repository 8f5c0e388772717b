// The information bar as every library reaches it: the one writer of the
// game's one-line system messages. The bar installs itself when it starts;
// a line written while no bar is up goes to the log instead of being lost.
#pragma once

#include <string>

#include "core/singleton/ServiceSlot.h"

namespace game {

class InfoBarWriter {
public:
    virtual ~InfoBarWriter() = default;
    // The text as it stands: colour and size tags in it take effect.
    virtual void WriteText(const std::string& text) = 0;
    virtual void ClearAllText() = 0;
};

class InfoBar : public ServiceSlot<InfoBarWriter> {
public:
    static void WriteText(const std::string& text);
    static void ClearAllText();
};

}  // namespace game
