/*
 * Holds one partner's messages and flags and draws that partner's entry in the conversation list.
 * AddMessage stores a message, then either passes it to the window, if the window has this header
 * open, or marks the header unread and has the messenger check its own mark. While the header is
 * unread, Update blinks the background, until the open button clears the flag.
 */
#include "social/pm/UIPrivateMessageHeader.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/chat/ChatText.h"
#include "social/pm/UIPrivateMessageContentController.h"
#include "social/pm/UIPrivateMessageController.h"

namespace game {

// A GM who is also a friend gets only "[GM] ". The level is used when no flag is set: "Ann" at
// level 60 becomes "[Lv.60]Ann", without a space, and at level 0 just "Ann".
PrivateMessageTag PrivateMessageTag::For(const std::string& name, bool isGM, bool isClanMember, bool isFriend,
                                         uint8_t level, bool withLevel) {
    const std::string safe = ChatText::Escape(name);
    if (isGM) {
        return {"[GM] " + safe, {1.f, 0.f, 1.f, 1.f}};
    }
    if (isClanMember) {
        return {"[Clan] " + safe, {0.f, 1.f, 0.f, 1.f}};
    }
    if (isFriend) {
        return {"[Friend] " + safe, {1.f, 0.92156863f, 0.015686275f, 1.f}};
    }
    if (withLevel && level > 0) {
        return {fmt::format("[Lv.{0}]", level) + safe, engine::Color::white()};
    }
    return {safe, engine::Color::white()};
}

void UIPrivateMessageHeader::Awake() {
    engine::Handle<UIPrivateMessageHeader> self(this);
    if (_btnOpen) {
        _btnOpen->onClick.AddListener([self] {
            UIPrivateMessageController* messenger = UIPrivateMessageController::instance();
            if (!self || messenger == nullptr) {
                return;
            }
            // ShowContent makes this the window's current header, so further messages go straight
            // to the window. The flag must be cleared before CheckNewMessage, which would
            // otherwise still find this header unread.
            messenger->ShowContent(self.get());
            self->HasNewMessage = false;
            messenger->CheckNewMessage();
            // Update stops blinking as soon as the flag is cleared, which may be while the
            // background is lit, so it is hidden here.
            self->SetBackgroundVisible(false);
        });
    }
    if (_btnRemove) {
        _btnRemove->onClick.AddListener([self] {
            if (UIPrivateMessageController* messenger = UIPrivateMessageController::instance();
                self && messenger) {
                // RemovePM destroys this header's object, so nothing may use self after the call.
                messenger->RemovePM(self.get());
            }
        });
    }
}

void UIPrivateMessageHeader::SetUp(int32_t index) {
    if (_txtPMIndex) {
        _txtPMIndex->SetText(fmt::format("[{0}]", index));
    }
    SetBackgroundVisible(false);
}

void UIPrivateMessageHeader::SetBackgroundVisible(bool visible) {
    if (_imgBG) {
        _imgBG->gameObject().SetActive(visible);
    }
}

void UIPrivateMessageHeader::SetData(const std::string& name, int32_t socketId, uint8_t nation, bool isGM,
                                     bool isClanMember, bool isFriend, uint8_t level) {
    strName = name;
    SocketID = socketId;
    bNation = nation;
    IsGM = isGM;
    IsClanMember = isClanMember;
    IsFriend = isFriend;
    if (engine::ui::Text* text = _txtName.get()) {
        const PrivateMessageTag tag = PrivateMessageTag::For(name, isGM, isClanMember, isFriend, level, true);
        text->SetText(tag.shownName);
        text->SetColor(tag.color);
    }
}

void UIPrivateMessageHeader::AddMessage(const std::string& text, bool isSelf) {
    if (MessageDatas.size() >= kMaxMessages) {
        MessageDatas.pop_front();
    }
    // Stored whether or not the window is open, as ShowContent rebuilds its lines from here.
    MessageDatas.push_back({text, isSelf});
    UIPrivateMessageContentController* window = UIPrivateMessageContentController::instance();
    if (window != nullptr && window->CurrentHeader.get() == this) {
        window->AddMessage(text, isSelf);
        return;
    }
    HasNewMessage = true;
    if (UIPrivateMessageController* messenger = UIPrivateMessageController::instance()) {
        messenger->CheckNewMessage();
    }
}

void UIPrivateMessageHeader::Update() {
    if (!HasNewMessage) {
        return;
    }
    const auto now = static_cast<float>(engine::Time::time());
    if (now >= nextBlinkTime) {
        nextBlinkTime = now + kBlinkSeconds;
        // A missing image counts as hidden, and SetBackgroundVisible then does nothing.
        SetBackgroundVisible(!(_imgBG && _imgBG->gameObject().activeSelf()));
    }
}

}  // namespace game
