/*
 * Turns a press on a chat line into a small action panel and routes the panel's buttons to private
 * messages, party invitations and the PM block. The chat bar's openLine is the state the lines
 * share: a press first closes the panel it refers to, then records its own line before opening.
 * The actions use the sender id or name label as it stands when the button is pressed, and hide
 * the panel afterwards.
 */
#include "social/chat/UIChatBarLineElement.h"

#include "core/prefs/LocalPrefs.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/chat/ChatLinkPrompt.h"
#include "social/chat/ChatText.h"
#include "social/chat/UIChatBarController.h"
#include "social/party/UIPartyController.h"
#include "social/pm/UIPrivateMessageController.h"
#include "world/units/MainPlayer.h"

namespace game {

void UIChatBarLineElement::Awake() {
    Bind(_btnWhisper.get(), &UIChatBarLineElement::Whisper);
    Bind(_btnSendParty.get(), &UIChatBarLineElement::SendParty);
    Bind(_btnPmBlock.get(), &UIChatBarLineElement::PmBlock);
    Bind(_btnClose.get(), &UIChatBarLineElement::HideActionPanel);
}

void UIChatBarLineElement::Bind(engine::ui::Button* button, void (UIChatBarLineElement::*action)()) {
    if (button == nullptr) {
        return;
    }
    // The listener keeps a handle instead of a raw this and resolves it at each click, so a click
    // that finds the line gone does nothing.
    engine::Handle<UIChatBarLineElement> self(this);
    button->onClick.AddListener([self, action] {
        if (UIChatBarLineElement* line = self.get()) {
            (line->*action)();
        }
    });
}

void UIChatBarLineElement::HideActionPanel() {
    if (engine::GameObject* panel = _actionPanel.get()) {
        panel->SetActive(false);
    }
}

void UIChatBarLineElement::OnPointerDown(engine::ui::PointerEventData& eventData) {
    UIChatBarController* bar = UIChatBarController::instance();
    if (bar != nullptr) {
        // This runs before the sender test below, so pressing one's own line, or one with no
        // sender (-1), still closes the open panel.
        if (UIChatBarLineElement* open = bar->openLine.get()) {
            open->HideActionPanel();
        }
    }
    ChatLinkPrompt::AskForLinkAt(_txt.get(), eventData);
    MainPlayer* me = MainPlayer::Instance();
    if (SenderSocketID == -1 || (me != nullptr && SenderSocketID == me->SocketID)) {
        return;
    }
    if (bar != nullptr) {
        bar->openLine = this;
    }
    UIPartyController* party = UIPartyController::instance();
    // Without a party controller the invitation stays on offer. With one, the player must be able
    // to invite and the sender must not be in the party yet.
    const bool canInvite = party == nullptr || (party->CanSendParty() && !party->IsInParty(SenderSocketID));
    if (engine::ui::Button* invite = _btnSendParty.get()) {
        invite->gameObject().SetActive(canInvite);
    }
    if (engine::GameObject* panel = _actionPanel.get()) {
        panel->SetActive(true);
    }
}

void UIChatBarLineElement::Whisper() {
    UIPrivateMessageController::RequestPM(SenderSocketID);
    HideActionPanel();
}

void UIChatBarLineElement::SendParty() {
    UIPartyController::SendPartyRequest(SenderSocketID);
    HideActionPanel();
}

void UIChatBarLineElement::PmBlock() {
    const std::string name = _txtCharacterName ? _txtCharacterName->text() : std::string();
    UIMessageBox* box = UIMessageBoxController::Show(kBlockTitle, kBlockQuestion + ChatText::Escape(name),
                                                     MessageBoxType::OkCancel);
    if (box != nullptr) {
        // The name is copied into the callback, so the answer applies to the name in the question
        // even if the line shows another message by then. Only the question gets the escaped form;
        // the block takes the name as the label had it.
        box->ActionOK([name] { LocalPrefs::BlockUser(name); });
    }
    HideActionPanel();
}

}  // namespace game
