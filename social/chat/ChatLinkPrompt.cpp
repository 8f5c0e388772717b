/*
 * Turns a press on a text into a confirm box, and opens the browser only from that box's OK
 * action; false means that no box was shown.
 */
#include "social/chat/ChatLinkPrompt.h"

#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/PointerEventData.h"
#include "platform/Browser.h"
#include "platform/UrlValidator.h"
#include "social/chat/ChatText.h"

namespace game {

bool ChatLinkPrompt::AskForLinkAt(const engine::ui::Text* text,
                                  const engine::ui::PointerEventData& eventData) {
    if (text == nullptr) {
        return false;
    }
    return Ask(text->LinkAt(eventData.position));
}

bool ChatLinkPrompt::Ask(const std::string& address) {
    if (!platform::UrlValidator::IsWebUrl(address)) {
        return false;
    }
    UIMessageBox* box =
        UIMessageBoxController::Show(kTitle, kQuestion + ChatText::Escape(address), MessageBoxType::OkCancel);
    if (box == nullptr) {
        return false;
    }
    // The address is copied into the action, because OK is pressed after this call has returned
    // and the caller's string may be gone by then.
    box->ActionOK([address] { platform::Browser::Open(address); });
    return true;
}

}  // namespace game
