/*
 * Draws one conversation as line objects under a scrolling content and sends what the player
 * types. ShowContent rebuilds the lines from the header's MessageDatas; later messages come in
 * through AddMessage, which the header calls while CurrentHeader points at it. Typed text is sent
 * to the server and stored in the header, and it reaches the window again from there. The header
 * is therefore the store, and the lines here are only its picture.
 */
#include "social/pm/UIPrivateMessageContentController.h"

#include <algorithm>

#include "core/prefs/LocalPrefs.h"
#include "core/ui/UIExtensions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"
#include "social/chat/ChatText.h"
#include "social/pm/UIPrivateMessageController.h"

namespace game {

void UIPrivateMessageContentController::InitializeInstance() {
    // The listeners hold a handle and test it on each call, so a control that fires after this
    // component is gone does nothing.
    engine::Handle<UIPrivateMessageContentController> self(this);
    if (_inpMsg) {
        _inpMsg->onEndEdit.AddListener([self](const std::string& text) {
            if (self) {
                self->OnMessageEndEdit(text);
            }
        });
    }
    if (_btnRemove) {
        _btnRemove->onClick.AddListener([self] {
            UIPrivateMessageController* messenger = UIPrivateMessageController::instance();
            if (!self || messenger == nullptr) {
                return;
            }
            if (UIPrivateMessageHeader* header = self->CurrentHeader.get()) {
                messenger->RemovePM(header);
            }
            messenger->ShowAllMessages();
        });
    }
    if (_btnMinimize) {
        _btnMinimize->onClick.AddListener([self] {
            if (!self) {
                return;
            }
            // A header compares itself with CurrentHeader to decide whether a new message is
            // unread, so letting go of it here makes later messages light the unread marks again.
            self->CurrentHeader.reset();
            if (UIPrivateMessageController* messenger = UIPrivateMessageController::instance()) {
                messenger->ShowAllMessages();
            }
        });
    }
    if (_toggleBlock) {
        _toggleBlock->onValueChanged.AddListener([self](bool on) {
            UIPrivateMessageHeader* header = self ? self->CurrentHeader.get() : nullptr;
            if (header == nullptr) {
                return;
            }
            if (on) {
                LocalPrefs::BlockUser(header->strName);
            } else {
                LocalPrefs::UnblockUser(header->strName);
            }
        });
    }
}

void UIPrivateMessageContentController::ClearLines() {
    for (const auto& line : messageLines) {
        if (engine::GameObject* object = line.get()) {
            engine::Destroy(object);
        }
    }
    messageLines.clear();
}

void UIPrivateMessageContentController::ShowContent(UIPrivateMessageHeader* header) {
    // Set before the null test, so passing null closes the conversation and leaves an empty
    // window.
    CurrentHeader = header;
    ClearLines();
    if (header == nullptr) {
        return;
    }
    for (const PrivateMessageData& message : header->MessageDatas) {
        AddMessage(message.text, message.isSelf);
    }
    if (_toggleBlock) {
        // Without notify, because the listener would otherwise write to the block list each time a
        // conversation is opened.
        _toggleBlock->SetIsOnWithoutNotify(LocalPrefs::IsBlocked(header->strName));
    }
    if (_txtName) {
        // The title leaves the level out: a partner without flags is shown by the bare name in
        // white.
        const PrivateMessageTag tag = PrivateMessageTag::For(
            header->strName, header->IsGM, header->IsClanMember, header->IsFriend, 0, false);
        _txtName->SetText(tag.shownName);
        _txtName->SetColor(tag.color);
    }
}

void UIPrivateMessageContentController::AddMessage(const std::string& text, bool isSelf) {
    engine::ui::RectTransform* content = _contentRectTransform.get();
    const engine::TemplateBuilder& builder = isSelf ? _txtSelfMsg : _txtOtherMsg;
    if (content == nullptr || !builder) {
        return;
    }
    // Makes room before adding: with 30 lines the oldest is destroyed, 29 stay and the new one
    // makes 30. The limit is the header's own, so the lines keep matching MessageDatas.
    while (messageLines.size() >= UIPrivateMessageHeader::kMaxMessages) {
        if (engine::GameObject* oldest = messageLines.front().get()) {
            engine::Destroy(oldest);
        }
        messageLines.pop_front();
    }
    engine::GameObject* line =
        engine::Templates::Instantiate(builder, &content->gameObject(), isSelf ? "SelfMsg" : "OtherMsg");
    if (auto* label = line->GetComponentInChildren<engine::ui::Text>(true)) {
        label->SetText(text);
    }
    line->SetActive(true);
    messageLines.emplace_back(line);
    // After the layout has taken the line in, slide to where the newest line sits at the bottom of the
    // view (with lines that do not fill the view, to the top).
    engine::Handle<engine::ui::RectTransform> rect(content);
    engine::Tweens::DelayedCall(engine::TweenTarget(gameObject()), 0.1f, [rect] {
        engine::ui::RectTransform* view = rect ? rect->parentRect() : nullptr;
        if (view == nullptr) {
            return;
        }
        // Content 500 high in a view of 300 slides to 200; content of 120 would give -180, which
        // is raised to 0.
        const float bottom = std::max(0.f, rect->rect().height - view->rect().height);
        engine::Tweens::To([rect] { return rect ? rect->anchoredPosition() : engine::Vector2{}; },
                           [rect](engine::Vector2 p) {
                               if (rect) {
                                   rect->SetAnchoredPosition(p);
                               }
                           },
                           engine::Vector2{rect->anchoredPosition().x, bottom}, 0.25f)
            .SetTarget(engine::TweenTarget(rect->gameObject()));
    });
}

void UIPrivateMessageContentController::OnMessageEndEdit(std::string typed) {
    if (_inpMsg) {
        // The input is emptied before any test, so text typed to a blocked partner is dropped and
        // does not stay in the box.
        _inpMsg->SetTextWithoutNotify("");
    }
    UIPrivateMessageHeader* header = CurrentHeader.get();
    if (typed.empty() || header == nullptr) {
        return;
    }
    if (LocalPrefs::IsBlocked(header->strName)) {
        UIPrivateMessageController::WriteBlockLines(header->strName);
        return;
    }
    // Cut before both uses, so the server and the own line get the same words. Escaping comes
    // later, so the characters it adds do not count towards the 150.
    const std::string text = ChatText::CutToUnits(typed, kMaxMessageUnits);
    GameClientController::Send(vnet::Packets::CHAT_WHISPER, vnet::PRIVATECHAT_OPCODES::MESSAGE, text,
                               header->strName);
    // Only the local copy is escaped. Links are made after escaping, since their tags would
    // otherwise be escaped too and show as text.
    header->AddMessage(UIExtensions::LinkifyUrl(ChatText::Escape(text)), true);
}

}  // namespace game
