// The chat bar at the bottom of the game screen: public, party, clan and
// knights-order chat, system lines and kill lines, one input line and a row
// of channel tabs. It keeps the last 50 lines of every channel for the whole
// run, so a tab refills its lines and a new game-server connection finds the
// old ones; other-nation talk shows as noise, blocked senders never show, and
// general chat also shows above the speaker's head.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/data/Subscription.h"
#include "core/services/ChatBar.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"
#include "net/SubOpcodes.h"
#include "netclient/ReceiveTargets.h"
#include "social/chat/LinePanelScroll.h"
#include "social/chat/UIChatBarLineElement.h"

namespace engine::ui {
class InputField;
class RectTransform;
class ScrollRect;
class Toggle;
}  // namespace engine::ui

namespace game {

struct ChatHistoryEntry {
    vnet::ChatNormalOpcodes channel = vnet::ChatNormalOpcodes::AllChat;
    // As written to the line, colour tags included.
    std::string text;
    std::string senderName;
    int32_t senderSocketID = -1;
};

class UIChatBarController : public Singleton<UIChatBarController>, public ChatBarWriter {
public:
    static constexpr std::size_t kHistoryLimit = 50;
    static constexpr std::size_t kMaxMessageUnits = 150;
    static constexpr float kBottomOffset = 1000.0f;
    // Addresses of the outside voice-and-text chat service whose links party and clan lines carry.
    static constexpr const char* kOutsideChatDomains[] = {"discord.gg", "discord.com"};

    // Set by the layout builder.
    engine::Handle<engine::ui::RectTransform> _contentRectTransform;
    engine::Handle<engine::ui::ScrollRect> _scrollbar;
    engine::Handle<engine::ui::InputField> _inputChat;
    // The tab at index i selects the channel whose value is i.
    std::vector<engine::Handle<engine::ui::Toggle>> _chatToggles;

    // Found under the panel when it starts, in hierarchy order; reused as a ring.
    std::vector<engine::Handle<UIChatBarLineElement>> lineElements;
    int32_t nextLineIndex = 0;
    vnet::ChatNormalOpcodes _selectedOpcodes = vnet::ChatNormalOpcodes::AllChat;
    // The line whose action panel is open.
    engine::Handle<UIChatBarLineElement> openLine;
    std::deque<ChatHistoryEntry> allHistory;
    // Only the channels of the enumeration get a list: a server's unknown values cannot grow it.
    std::map<vnet::ChatNormalOpcodes, std::deque<ChatHistoryEntry>> channelHistory;

    // Whether the local player reads a general or shout line of a sender of this nation in clear: the
    // zone lets the nations talk, the sender has no nation or the local player's, or the local player
    // is a game master.
    static bool ReadsInClear(uint8_t senderNation);
    static bool MentionsOutsideChat(const std::string& text);

    // Writes one line; null when the selected tab hides the channel. `record` keeps it in the histories.
    UIChatBarLineElement* WriteText(vnet::ChatNormalOpcodes channel, const std::string& text,
                                    const std::string& senderName, int32_t senderSocketID, bool record);
    // Empties the shown lines; the histories stay.
    void ClearAllText() override;
    void WriteSystemLine(const std::string& text) override;
    // Sends the first 150 UTF-16 units of the text on the channel; nothing is written locally.
    void SendMessagePacket(vnet::ChatNormalOpcodes channel, const std::string& text) override;
    // CHAT_NORMAL and DEATH_NOTICE from the server. Throw the reader's errors.
    void ReceivedChatNormal(vnet::PacketReader& reader);
    void ReceivedDeathNoticePackets(vnet::PacketReader& reader);

    void SelectChannel(int32_t channel);
    // By value: the input's own text, which the call empties, may be what is passed.
    void OnChatInputEndEdit(std::string text);
    // An admin's slash line: true (never sent) for every line that starts with "/".
    bool HandleAdminCommand(const std::string& text);
    void ScrollToBottom() { scroll_.ScrollToBottom(); }
    float ScrollValue() const { return scroll_.Value(); }

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    ReceiverSet receivers_;
    std::vector<Subscription> subscriptions_;
    void AddToHistory(const ChatHistoryEntry& entry);
    void Replay(const std::deque<ChatHistoryEntry>& entries);
    void InstallReceivers();

    LinePanelScroll scroll_;
};

// The bar's layout with `lines` reusable lines (at least one), four tabs and the resize handle.
void BuildChatBar(engine::GameObject& root, int lines = 50);

}  // namespace game
