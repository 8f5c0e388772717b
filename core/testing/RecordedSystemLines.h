// Stand-ins for the information bar and the chat bar in tests of the
// libraries below them: each installs itself for its lifetime and keeps what
// was written.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/services/ChatBar.h"
#include "core/services/InfoBar.h"

namespace game::testing {

class RecordedInfoBar : public InfoBarWriter {
public:
    RecordedInfoBar() { InfoBar::Install(*this); }
    ~RecordedInfoBar() override { InfoBar::Remove(*this); }
    RecordedInfoBar(const RecordedInfoBar&) = delete;
    RecordedInfoBar& operator=(const RecordedInfoBar&) = delete;

    void WriteText(const std::string& text) override { lines_.push_back(text); }
    void ClearAllText() override { lines_.clear(); }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

class RecordedChatBar : public ChatBarWriter {
public:
    RecordedChatBar() { ChatBar::Install(*this); }
    ~RecordedChatBar() override { ChatBar::Remove(*this); }
    RecordedChatBar(const RecordedChatBar&) = delete;
    RecordedChatBar& operator=(const RecordedChatBar&) = delete;

    void WriteSystemLine(const std::string& text) override { lines.push_back(text); }
    void SendMessagePacket(vnet::ChatNormalOpcodes channel, const std::string& text) override {
        sent.emplace_back(channel, text);
    }
    void ClearAllText() override { ++clears; }

    std::vector<std::string> lines;
    std::vector<std::pair<vnet::ChatNormalOpcodes, std::string>> sent;
    int clears = 0;
};

}  // namespace game::testing
