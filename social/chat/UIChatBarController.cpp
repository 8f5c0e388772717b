/*
 * Turns chat and kill packets into coloured rich text and writes it into a fixed ring of line
 * objects. Received chat passes the noise rule, the block list and escaping before WriteText,
 * which records the line, filters it by the selected tab and fills the next row of the ring. A tab
 * change empties the rows and replays a history through that same method. Typed text that is not
 * an admin command goes to the server and is not written here. InitializeInstance hooks the bar
 * into shared services and OnDestroy undoes those hooks, so a hook added to one needs its
 * counterpart in the other.
 */
#include "social/chat/UIChatBarController.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "core/prefs/LocalPrefs.h"
#include "core/services/WorldEvents.h"
#include "core/sound/SoundController.h"
#include "core/ui/UIExtensions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "net/Packets.h"
#include "netclient/GameClientController.h"
#include "social/chat/ChatText.h"
#include "social/chat/KillNotices.h"
#include "social/clan/UITessarKnightControllers.h"
#include "social/party/UIPartyController.h"
#include "world/WorldServices.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"
#include "world/zone/ZoneSettings.h"

namespace game {

namespace {

using vnet::ChatNormalOpcodes;

constexpr const char* kFirstNationColor = "FF6291";
constexpr const char* kOtherNationColor = "62A8FF";
// Text holding this mark gets its links made clickable on every channel; see MakesLinks.
constexpr const char* kNoticeMark = "### Notice : ";

UnitBase* Speaker(int32_t socketId) {
    MainPlayer* me = MainPlayer::Instance();
    if (me != nullptr && me->SocketID == socketId) {
        return me;
    }
    // The registry sets its slot when it wakes; a search per line would cost a walk of every object.
    UnitController* units = UnitController::instanceSafely();
    return units != nullptr ? units->GetUnit(socketId) : nullptr;
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Addresses become links in three cases: the sender's name starts with '[', the text holds the
// notice mark, or a party or clan line mentions one of the outside chat domains. A general line
// with such a domain and neither of the first two stays plain text.
bool MakesLinks(ChatNormalOpcodes channel, const std::string& text, const std::string& senderName) {
    if (senderName.starts_with("[") || Contains(text, kNoticeMark)) {
        return true;
    }
    return (channel == ChatNormalOpcodes::Party || channel == ChatNormalOpcodes::Clan) &&
           UIChatBarController::MentionsOutsideChat(text);
}

// Nothing takes the place of a removed line feed, so "a\nb" shows as "ab".
std::string WithoutLineFeeds(std::string text) {
    std::erase(text, '\n');
    return text;
}

}  // namespace

// Without a main player there is no nation to compare, so a sender with a nonzero nation reads as
// noise unless the zone lets the nations talk.
bool UIChatBarController::ReadsInClear(uint8_t senderNation) {
    if (ZoneSettings::CanTalkOtherNation || senderNation == 0) {
        return true;
    }
    MainPlayer* me = MainPlayer::Instance();
    return me != nullptr && (senderNation == me->bNation || me->IsAdmin);
}

bool UIChatBarController::MentionsOutsideChat(const std::string& text) {
    return std::any_of(std::begin(kOutsideChatDomains), std::end(kOutsideChatDomains),
                       [&text](const char* domain) { return Contains(text, domain); });
}

void UIChatBarController::InitializeInstance() {
    // A second bar stops here, before it could take over the shared hooks of the registered one.
    if (instanceSafely() != this) {
        return;
    }
    lineElements.clear();
    for (UIChatBarLineElement* line : gameObject().GetComponentsInChildren<UIChatBarLineElement>(true)) {
        lineElements.emplace_back(line);
        if (engine::ui::Text* text = line->Text()) {
            text->SetText("");
        }
        line->gameObject().SetActive(true);
    }
    // The input field and the toggles hold these listeners, so each one checks the handle in case
    // it is called after the bar is gone.
    engine::Handle<UIChatBarController> self(this);
    if (engine::ui::InputField* input = _inputChat.get()) {
        input->onEndEdit.AddListener([self](const std::string& text) {
            if (self) {
                self->OnChatInputEndEdit(text);
            }
        });
    }
    for (std::size_t i = 0; i < _chatToggles.size(); ++i) {
        if (engine::ui::Toggle* toggle = _chatToggles[i].get()) {
            const auto channel = static_cast<int32_t>(i);
            toggle->onValueChanged.AddListener([self, channel](bool on) {
                // Changing tabs can also report the old tab going off; acting on that would select
                // the channel just left.
                if (self && on) {
                    self->SelectChannel(channel);
                }
            });
        }
    }
    scroll_.Bind(*this, _scrollbar.get(), _contentRectTransform.get(), kBottomOffset);
    ChatBar::Install(*this);
    WorldServices::WriteAllChat = [](const std::string& text) { ChatBar::WriteSystemLine(text); };
    InstallReceivers();
}

void UIChatBarController::InstallReceivers() {
    receivers_.AddForInstance(ReceiveTarget::UIChatBarController_ReceivedChatNormal,
                              &UIChatBarController::ReceivedChatNormal);
    receivers_.AddForInstance(ReceiveTarget::UIChatBarController_ReceivedDeathNoticePackets,
                              &UIChatBarController::ReceivedDeathNoticePackets);
    // These handlers capture `this` without a check and rely on OnDestroy clearing subscriptions_.
    subscriptions_.emplace_back(WorldEvents::OnLeftWorld(), [this] { ClearAllText(); });
    // An item pack other than the default one is announced to the party on entering the world.
    subscriptions_.emplace_back(WorldEvents::OnEnteredWorld(), [this] {
        const std::string pack = engine::Settings::Default().GetString("CurrentitemPacks", "defaultitempack");
        if (pack != "defaultitempack") {
            SendMessagePacket(ChatNormalOpcodes::Party, "+modactive");
        }
    });
}

void UIChatBarController::OnEnable() {
    ScrollToBottom();
}

void UIChatBarController::OnDestroy() {
    ChatBar::Remove(*this);
    // A bar that is not the registered instance must leave this hook alone, since it belongs to
    // the one still in use.
    if (instanceSafely() == this) {
        WorldServices::WriteAllChat = nullptr;
    }
    receivers_.Clear();
    subscriptions_.clear();
    scroll_.Unbind();
}

// The order of steps matters. The line is recorded before any early return, so one hidden by the
// current tab still appears when its own tab is opened. Only a line that passes the filter takes a
// row from the ring, so hidden channels never push out visible lines. The result is also null when
// the ring is empty or the chosen row no longer exists.
UIChatBarLineElement* UIChatBarController::WriteText(ChatNormalOpcodes channel, const std::string& text,
                                                     const std::string& senderName, int32_t senderSocketID,
                                                     bool record) {
    if (record) {
        AddToHistory({channel, text, senderName, senderSocketID});
    }
    // The AllChat tab lets every channel through, while any other tab shows only its own: with
    // Party selected, a Shout line stops here.
    if (_selectedOpcodes != ChatNormalOpcodes::AllChat && channel != _selectedOpcodes) {
        return nullptr;
    }
    if (lineElements.empty()) {
        return nullptr;
    }
    const auto count = static_cast<int32_t>(lineElements.size());
    UIChatBarLineElement* line = lineElements[static_cast<std::size_t>(nextLineIndex % count)].get();
    // With 50 rows, index 49 is followed by 0. The index moves on before the null check, so a
    // destroyed row costs one line and does not block the ring.
    nextLineIndex = nextLineIndex + 1 >= count ? 0 : nextLineIndex + 1;
    if (line == nullptr) {
        return nullptr;
    }
    // Links are made on the shown copy only. The history holds the text without them, and a replay
    // makes them again by the same test.
    const std::string shown = MakesLinks(channel, text, senderName) ? UIExtensions::LinkifyUrl(text) : text;
    if (engine::ui::Text* body = line->Text()) {
        body->SetText(WithoutLineFeeds(shown));
    }
    if (engine::ui::Text* name = line->CharacterName()) {
        name->SetText(senderName);
    }
    line->SenderName = senderName;
    line->SenderSocketID = senderSocketID;
    line->Opcodes = channel;

    engine::GameObject& object = line->gameObject();
    // The reused row may sit anywhere among its siblings; moving it to the end places the newest
    // line last. It is the parent that moves, because the line object is a child of its row.
    if (engine::GameObject* row = object.parent()) {
        row->SetAsLastSibling();
    }
    object.SetActive(true);
    if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(object)) {
        engine::ui::LayoutRebuilder::ForceRebuild(*rect);
    }
    scroll_.LineWritten(engine::ui::RectTransform::Of(gameObject()));
    return line;
}

// The ring index is left as it is. Each write moves its row to the end, so refilled lines come out
// in order wherever the ring resumes, with the still empty rows above them.
void UIChatBarController::ClearAllText() {
    for (const auto& handle : lineElements) {
        if (UIChatBarLineElement* line = handle.get(); line != nullptr && line->Text() != nullptr) {
            line->Text()->SetText("");
        }
    }
}

// The empty name and socket -1 stand for "no sender".
void UIChatBarController::WriteSystemLine(const std::string& text) {
    WriteText(ChatNormalOpcodes::AllChat, text, "", -1, true);
}

void UIChatBarController::AddToHistory(const ChatHistoryEntry& entry) {
    allHistory.push_back(entry);
    while (allHistory.size() > kHistoryLimit) {
        allHistory.pop_front();
    }
    // A channel value without a name is kept in allHistory only.
    if (vnet::NameOf(entry.channel).empty()) {
        return;
    }
    std::deque<ChatHistoryEntry>& list = channelHistory[entry.channel];
    list.push_back(entry);
    while (list.size() > kHistoryLimit) {
        list.pop_front();
    }
}

void UIChatBarController::Replay(const std::deque<ChatHistoryEntry>& entries) {
    ClearAllText();
    for (const ChatHistoryEntry& entry : entries) {
        // `record` must be false: recording would append to the deque being walked, which
        // invalidates the loop's iterators, and would store each line a second time.
        WriteText(entry.channel, entry.text, entry.senderName, entry.senderSocketID, false);
    }
}

void UIChatBarController::SelectChannel(int32_t channel) {
    // Set before the replay, because WriteText filters by it; with the old value still in place,
    // the new tab's lines would be dropped.
    _selectedOpcodes = static_cast<ChatNormalOpcodes>(channel);
    if (!vnet::NameOf(_selectedOpcodes).empty()) {
        channelHistory.try_emplace(_selectedOpcodes);
    }
    // Channel 0 replays the joint history and 1 to 3 their own. Other values change the filter but
    // leave the rows as they are.
    if (channel == 0) {
        Replay(allHistory);
    } else if (channel >= 1 && channel <= 3) {
        Replay(channelHistory[_selectedOpcodes]);
    }
}

void UIChatBarController::SendMessagePacket(ChatNormalOpcodes channel, const std::string& text) {
    GameClientController::Send(vnet::Packets::CHAT_NORMAL, static_cast<int32_t>(channel),
                               ChatText::CutToUnits(text, kMaxMessageUnits));
}

void UIChatBarController::OnChatInputEndEdit(std::string text) {
    MainPlayer* me = MainPlayer::Instance();
    if (me != nullptr && me->IsAdmin && HandleAdminCommand(text)) {
        return;
    }
    if (engine::ui::InputField* input = _inputChat.get()) {
        input->SetTextWithoutNotify("");
    }
    // The switch to the knights' channel affects this message only; the selected tab and its
    // filter stay on Clan.
    ChatNormalOpcodes channel = _selectedOpcodes;
    if (channel == ChatNormalOpcodes::Clan && UITessarKnightControllers::TessarKnightsActive) {
        channel = ChatNormalOpcodes::OsselKnights;
    }
    if (!text.empty()) {
        SendMessagePacket(channel, text);
    }
}

bool UIChatBarController::HandleAdminCommand(const std::string& text) {
    if (!text.starts_with("/")) {
        return false;
    }
    // Without a space, find returns npos and the whole text is the command; "/sound 1" gives
    // "/sound".
    const std::string command = text.substr(0, text.find(' '));
    if (command == "/obtest") {
        try {
            throw std::runtime_error("Object reference not set to an instance of an object");
        } catch (const std::exception& e) {
            WriteText(ChatNormalOpcodes::AllChat,
                      UIExtensions::Colorize(e.what(), engine::Color{1.f, 0.f, 0.f, 1.f}), "", -1, true);
        }
    } else if (command == "/fpsmanager") {
        if (engine::Engine* engine = engine::Engine::Current()) {
            if (engine::GameObject* counter = engine->FindGameObject("FPSManager", true)) {
                counter->SetActive(!counter->activeSelf());
            }
        }
    } else if (command == "/sound") {
        MainPlayer* me = MainPlayer::Instance();
        SoundController* sounds = SoundController::instance();
        if (me != nullptr && sounds != nullptr) {
            sounds->SetZoneSounds(me->ZoneID);
        }
    }
    return true;
}

void UIChatBarController::ReceivedChatNormal(vnet::PacketReader& reader) {
    // The five reads follow the packet's field order and must all stay ahead of the decisions
    // below. The cast accepts any integer: an unknown channel gets white text and no list of its
    // own.
    const auto channel = static_cast<ChatNormalOpcodes>(reader.ReadInt());
    const std::string text = reader.ReadString();
    const std::string senderName = reader.ReadString();
    const int32_t senderSocketId = reader.ReadInt();
    const uint8_t senderNation = reader.ReadByte();

    const std::string_view color = ChatText::ChannelColor(channel);
    // Noise replaces the raw text before any escaping, so its length follows what was typed and
    // not the longer escaped form. For example, a Shout from nation 2 reaches a nation 1 player as
    // noise if the zone keeps the nations apart and the player is no admin; the same text on Party
    // stays readable.
    const std::string said =
        ChatText::HidesOtherNation(channel) && !ReadsInClear(senderNation) ? ChatText::Noise(text) : text;
    // An empty sender name marks a server line, the only kind here whose own styling tags take
    // effect.
    if (senderName.empty()) {
        WriteText(channel, UIExtensions::Colorize(ChatText::ServerMarkup(said), color), "", -1, true);
        return;
    }
    // Checked before WriteText, so a blocked sender's line enters no history and will not turn up
    // in a later replay.
    if (LocalPrefs::IsBlocked(senderName)) {
        return;
    }
    // Name and words are escaped before the colour is added; escaping the finished line would
    // disable the colour tag as well.
    const std::string line = ChatText::Escape(senderName) + " : " + ChatText::Escape(said);
    WriteText(channel, UIExtensions::Colorize(line, color), senderName, senderSocketId, true);
    if (ChatText::ShowsHeadBubble(channel)) {
        // The bubble does not depend on WriteText's result, so general chat appears over the
        // speaker even while another tab is selected. If no unit is found for the socket, only the
        // chat line is written.
        if (UnitBase* unit = Speaker(senderSocketId)) {
            unit->NamePlateBehaviour.SetTextMessage(line, engine::Color::white());
        }
    }
}

void UIChatBarController::ReceivedDeathNoticePackets(vnet::PacketReader& reader) {
    const std::string killer = reader.ReadString();
    const std::string victim = reader.ReadString();
    const int32_t x = reader.ReadInt();
    const int32_t z = reader.ReadInt();
    const uint8_t killerNation = reader.ReadByte();
    const uint8_t victimNation = reader.ReadByte();

    MainPlayer* me = MainPlayer::Instance();
    UIPartyController* party = UIPartyController::instanceSafely();
    // Both tests use the raw name, because the escaped form could differ from the stored one. An
    // own kill is never also a party kill.
    const bool ownKill = me != nullptr && killer == me->strName;
    const bool partyKill = !ownKill && party != nullptr && party->IsPartyKill(killer);
    std::string killerText = ChatText::Escape(killer);
    std::string victimText = ChatText::Escape(victim);
    // Own and party kills keep plain names, and the two flags tell the notice writer which it is.
    // In other kills each name is coloured by its own nation: 1 gets the first colour, any other
    // value the second.
    if (!ownKill && !partyKill) {
        killerText =
            UIExtensions::Colorize(killerText, killerNation == 1 ? kFirstNationColor : kOtherNationColor);
        victimText =
            UIExtensions::Colorize(victimText, victimNation == 1 ? kFirstNationColor : kOtherNationColor);
    }
    const std::string text =
        fmt::format("- {0} defeat {1} <size=15>({2},{3})</size> -", killerText, victimText, x, z);
    // Without an installed HUD writer, the kill goes to the chat as a system line, which also puts
    // it in the history.
    if (KillNoticeWriter* notices = KillNotices::Get()) {
        notices->WriteKillNotice(text, ownKill, partyKill);
    } else {
        WriteSystemLine(text);
    }
    // The mark is independent of the notice. The packet carries no height, so y is 0.
    if (KillMarks* marks = KillMarksSlot::Get()) {
        marks->AddKillMark({static_cast<float>(x), 0.f, static_cast<float>(z)});
    }
}

}  // namespace game
