// The information bar's text service, as far as core services need it
// (block-list notices). The chat subsystem grows this into the full bar with
// its packet handler, layout and line widgets.
#pragma once

#include <string>
#include <vector>

#include "core/singleton/Singleton.h"

namespace game {

class UIInfoBarController : public Singleton<UIInfoBarController> {
public:
    // Appends the text as the bar's newest line.
    void WriteText(const std::string& text) { _lines.push_back(text); }
    void ClearAllText() { _lines.clear(); }
    const std::vector<std::string>& Lines() const { return _lines; }

protected:
    void InitializeInstance() override {}

private:
    std::vector<std::string> _lines;
};

}  // namespace game
