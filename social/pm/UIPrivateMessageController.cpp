/*
 * Keeps the private conversations, one header for each partner name, and turns CHAT_WHISPER
 * packets into headers and messages. A packet passes from the opcode switch to the request or
 * message handler, which stops at a blocked name and otherwise finds or creates the header and
 * fills it. The conversation list and the conversation window take turns on screen through
 * ShowContent, ShowAllMessages and Minimize. The count and the unread mark are worked out afresh
 * from the conversations map, so the map has to be changed before WriteCount or CheckNewMessage is
 * called.
 */
#include "social/pm/UIPrivateMessageController.h"

#include <fmt/format.h>

#include "core/prefs/LocalPrefs.h"
#include "core/services/InfoBar.h"
#include "core/services/WorldEvents.h"
#include "core/ui/UIExtensions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"
#include "social/chat/ChatText.h"
#include "social/chat/UIChatBarController.h"
#include "social/pm/UIPrivateMessageContentController.h"

namespace game {

namespace {

using vnet::PRIVATECHAT_OPCODES;

void Show(const engine::Handle<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(visible);
    }
}

bool Shown(const engine::Handle<engine::GameObject>& object) {
    return object && object->activeSelf();
}

}  // namespace

// The wait for an earlier answer applies only while a messenger exists; without one the request is
// sent at once. The wait ends in ReceivedRequest or, after kRequestSeconds, in Update.
void UIPrivateMessageController::RequestPM(int32_t socketId) {
    if (UIPrivateMessageController* messenger = instanceSafely()) {
        if (messenger->requestPending) {
            return;
        }
        messenger->requestPending = true;
        messenger->requestSince = engine::Time::unscaledTime();
    }
    GameClientController::Send(vnet::Packets::CHAT_WHISPER, PRIVATECHAT_OPCODES::REQUEST_PM, socketId);
}

void UIPrivateMessageController::WriteBlockLines(const std::string& playerName) {
    // Escaped so that markup in a player's name is shown as plain characters.
    const std::string name = ChatText::Escape(playerName);
    InfoBar::WriteText(
        "[PM Block]" + name +
        " Engelini Kald\xC4\xB1rmak \xC4\xB0stiyorsan\xC4\xB1z Option Ayarlar K\xC4\xB1sm\xC4\xB1ndan "
        "Yapabilirsiniz.");
    InfoBar::WriteText("[PM Block]" + name +
                       " If you want to unblock the person, you can do it from the Option Settings section.");
}

void UIPrivateMessageController::InitializeInstance() {
    // Only the instance the singleton holds is wired up; a second one would bind the buttons and
    // take the packets again.
    if (instanceSafely() != this) {
        return;
    }
    engine::Handle<UIPrivateMessageController> self(this);
    auto bind = [self](engine::ui::Button* button, void (UIPrivateMessageController::*action)()) {
        if (button != nullptr) {
            button->onClick.AddListener([self, action] {
                if (self) {
                    (self.get()->*action)();
                }
            });
        }
    };
    bind(_btnOpenMessages.get(), &UIPrivateMessageController::ShowAllMessages);
    bind(_btnMinimize.get(), &UIPrivateMessageController::Minimize);
    bind(_btnRemoveAllPMs.get(), &UIPrivateMessageController::ClearAllMessages);
    if (_togglePMBlock) {
        _togglePMBlock->onValueChanged.AddListener([self](bool refused) {
            GameClientController::Send(vnet::Packets::CHAT_WHISPER_BLOCK_STATE, refused);
            if (self && self->_txtPMBlock) {
                self->_txtPMBlock->SetText(refused ? kPmPassive : kPmActive);
            }
        });
        // The listener runs on changes only, so the label's first text is taken from the toggle's
        // starting state.
        if (_txtPMBlock) {
            _txtPMBlock->SetText(_togglePMBlock->isOn() ? kPmPassive : kPmActive);
        }
    }
    receivers_.AddForInstance(ReceiveTarget::UIPrivateMessageController_ReceivedPrivateMessagesPackets,
                              &UIPrivateMessageController::ReceivedPrivateMessagesPackets);
    // This callback holds a bare this, unlike the button listeners, so OnDestroy has to reset the
    // subscription before the object goes.
    leftWorld_ = Subscription(WorldEvents::OnLeftWorld(), [this] { ClearAllMessages(); });
}

void UIPrivateMessageController::OnDestroy() {
    receivers_.Clear();
    leftWorld_.Reset();
}

void UIPrivateMessageController::WriteCount() {
    if (_txtMessagePM) {
        _txtMessagePM->SetText(fmt::format("PM : {0}", conversations.size()));
    }
}

void UIPrivateMessageController::SetWindowVisible(bool visible) {
    if (UIPrivateMessageContentController* window = _contentController.get()) {
        window->gameObject().SetActive(visible);
    }
}

UIPrivateMessageHeader* UIPrivateMessageController::GetOrCreateHeader(const std::string& name) {
    // An entry whose header has been destroyed does not count as found; the code below builds a
    // new header and puts it under the same name.
    if (auto it = conversations.find(name); it != conversations.end() && it->second) {
        return it->second.get();
    }
    engine::ui::RectTransform* list = _allPmsContentRectTransform.get();
    if (list == nullptr || !_pmMessageHeaderPrefab) {
        return nullptr;
    }
    engine::GameObject* object =
        engine::Templates::Instantiate(_pmMessageHeaderPrefab, &list->gameObject(), name);
    // A template without the header component leaves nothing behind: the object is destroyed
    // before the map or the counter is touched.
    auto* header = object->GetComponent<UIPrivateMessageHeader>();
    if (header == nullptr) {
        engine::Destroy(object);
        return nullptr;
    }
    header->strName = name;
    conversations[name] = header;
    object->SetActive(true);
    // Numbers are not reused while conversations remain: with [1], [2] and [3] open, removing [2]
    // makes the next one [4]. Once the last conversation is removed, counting starts again at [1].
    header->SetUp(++ReceivedPMCounts);
    Show(_messageBase, true);
    WriteCount();
    return header;
}

void UIPrivateMessageController::ShowContent(UIPrivateMessageHeader* header) {
    Show(_allMessagesPanel, false);
    SetWindowVisible(true);
    if (UIPrivateMessageContentController* window = _contentController.get()) {
        window->ShowContent(header);
    }
}

// Works as a switch: a call while the list is shown closes it through Minimize. The conversation
// window's buttons call it too, and there it opens the list, which ShowContent had hidden.
void UIPrivateMessageController::ShowAllMessages() {
    if (Shown(_allMessagesPanel)) {
        Minimize();
        return;
    }
    Show(_allMessagesPanel, true);
    SetWindowVisible(false);
    engine::Handle<engine::ui::RectTransform> content = _allPmsContentRectTransform;
    // Slides the list to y = 0, its top, where ReceivedMessage puts the latest header. The handle
    // is tested in each step because the content may be destroyed during the delay or the slide.
    engine::Tweens::DelayedCall(engine::TweenTarget(gameObject()), 0.1f, [content] {
        if (!content) {
            return;
        }
        engine::Tweens::To([content] { return content ? content->anchoredPosition() : engine::Vector2{}; },
                           [content](engine::Vector2 p) {
                               if (content) {
                                   content->SetAnchoredPosition(p);
                               }
                           },
                           engine::Vector2{content->anchoredPosition().x, 0.f}, 0.05f)
            .SetTarget(engine::TweenTarget(content->gameObject()));
    });
}

void UIPrivateMessageController::Minimize() {
    if (!conversations.empty()) {
        Show(_messageBase, true);
    }
    Show(_allMessagesPanel, false);
    SetWindowVisible(false);
}

void UIPrivateMessageController::RemovePM(UIPrivateMessageHeader* header) {
    if (header == nullptr) {
        return;
    }
    // Matched by header and not by name, and erased before the object is destroyed, so the count
    // and the unread check below no longer see it.
    std::erase_if(conversations, [header](const auto& entry) { return entry.second.get() == header; });
    UIPrivateMessageContentController* window = _contentController.get();
    // The window must let go of a header it is showing, or the lines of a removed conversation
    // would stay on screen.
    if (window != nullptr && window->CurrentHeader.get() == header) {
        window->CurrentHeader.reset();
        window->ClearLines();
    }
    engine::Destroy(&header->gameObject());
    if (conversations.empty()) {
        ReceivedPMCounts = 0;
        Show(_allMessagesPanel, false);
        SetWindowVisible(false);
    }
    WriteCount();
    // The removed header may have been the last unread one, so the mark has to be worked out
    // again.
    CheckNewMessage();
}

void UIPrivateMessageController::ClearAllMessages() {
    // Takes begin() anew in each round because RemovePM erases from the map. Entries with an empty
    // handle are erased here: RemovePM returns at once on null, so the map would not shrink and
    // the loop would not end.
    while (!conversations.empty()) {
        UIPrivateMessageHeader* header = conversations.begin()->second.get();
        if (header == nullptr) {
            conversations.erase(conversations.begin());
        } else {
            RemovePM(header);
        }
    }
    // Repeated here for the case where RemovePM did not run last, as with a map holding nothing
    // but empty handles.
    ReceivedPMCounts = 0;
    WriteCount();
    CheckNewMessage();
}

// Hides the mark first and then looks for an unread header. If there is one, Update brings the
// mark back with its next blink; if not, the mark stays hidden.
void UIPrivateMessageController::CheckNewMessage() {
    if (_imgNewMessage) {
        _imgNewMessage->gameObject().SetActive(false);
    }
    hasNewMessage = false;
    for (const auto& [name, header] : conversations) {
        if (header && header->HasNewMessage) {
            hasNewMessage = true;
            break;
        }
    }
}

void UIPrivateMessageController::Update() {
    // Measured in unscaled time, so a slowed or paused game clock does not lengthen the wait. An
    // answer that comes after the timeout still opens the conversation, as ReceivedRequest does
    // not look at requestPending.
    if (requestPending && engine::Time::unscaledTime() - requestSince >= kRequestSeconds) {
        requestPending = false;
        InfoBar::WriteText(kRequestUnanswered);
    }
    if (!hasNewMessage || !_imgNewMessage) {
        return;
    }
    const auto now = static_cast<float>(engine::Time::time());
    // The mark flips every half second, so a full on and off takes about one second.
    if (now >= nextBlinkTime) {
        nextBlinkTime = now + kBlinkSeconds;
        engine::GameObject& mark = _imgNewMessage->gameObject();
        mark.SetActive(!mark.activeSelf());
    }
}

void UIPrivateMessageController::ReceivedPrivateMessagesPackets(vnet::PacketReader& reader) {
    switch (static_cast<PRIVATECHAT_OPCODES>(reader.ReadInt())) {
        case PRIVATECHAT_OPCODES::REQUEST_PM:
            ReceivedRequest(reader);
            break;
        case PRIVATECHAT_OPCODES::MESSAGE:
            ReceivedMessage(reader);
            break;
        // The fields are read and dropped; nothing in the messenger changes.
        case PRIVATECHAT_OPCODES::SEEN:
            reader.ReadString();
            reader.ReadInt();
            break;
        default:
            break;
    }
}

void UIPrivateMessageController::ReceivedRequest(vnet::PacketReader& reader) {
    // Cleared before the block test, so an answer for a blocked name also lets the next request
    // through.
    requestPending = false;
    const std::string name = reader.ReadString();
    if (LocalPrefs::IsBlocked(name)) {
        WriteBlockLines(name);
        return;
    }
    const int32_t socketId = reader.ReadInt();
    const uint8_t nation = reader.ReadByte();
    UIPrivateMessageHeader* header = GetOrCreateHeader(name);
    const bool isGM = reader.ReadBool();
    const bool isClanMember = reader.ReadBool();
    const bool isFriend = reader.ReadBool();
    const uint8_t level = reader.ReadByte();
    // Tested only after the last field, so the record is read to its end even when no header could
    // be made.
    if (header == nullptr) {
        return;
    }
    // SetData has to come before ShowContent, because the window builds its title from the
    // header's flags.
    header->SetData(name, socketId, nation, isGM, isClanMember, isFriend, level);
    ShowContent(header);
    CheckNewMessage();
}

void UIPrivateMessageController::ReceivedMessage(vnet::PacketReader& reader) {
    const std::string name = reader.ReadString();
    if (LocalPrefs::IsBlocked(name)) {
        WriteBlockLines(name);
        return;
    }
    const std::string text = reader.ReadString();
    const int32_t socketId = reader.ReadInt();
    const uint8_t nation = reader.ReadByte();
    const bool isGM = reader.ReadBool();
    const bool isClanMember = reader.ReadBool();
    const bool isFriend = reader.ReadBool();
    const uint8_t level = reader.ReadByte();

    // The sender's nation decides whether the text stays readable or goes through Noise. Escaping
    // comes after that, so markup in either result is shown as characters.
    std::string shown =
        ChatText::Escape(UIChatBarController::ReadsInClear(nation) ? text : ChatText::Noise(text));
    // Links are made only for a GM, a name starting with "[" or a text that MentionsOutsideChat
    // picks out. That test looks at the text as received, not at the noise.
    if (isGM || name.starts_with("[") || UIChatBarController::MentionsOutsideChat(text)) {
        shown = UIExtensions::LinkifyUrl(shown);
    }
    UIPrivateMessageHeader* header = GetOrCreateHeader(name);
    if (header == nullptr) {
        return;
    }
    // Every message renews the partner's data, so a changed socket id, level or flag replaces the
    // one stored before. The header then moves to the top of the list.
    header->SetData(name, socketId, nation, isGM, isClanMember, isFriend, level);
    header->AddMessage(shown, false);
    header->gameObject().SetAsFirstSibling();
}

}  // namespace game
