/*
 * Switches the chat bar and the information bar on and off, each through its own pair of buttons
 * and its own stored key. Button clicks and the restore on enabling both go through the two
 * setters into one helper, so buttons, bar and stored value change together.
 */
#include "social/chat/UIChatInfoVisibleController.h"

#include "core/prefs/LocalPrefs.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/ui/controls/Button.h"

namespace game {

namespace {

void Show(engine::Component* component, bool visible) {
    if (component != nullptr) {
        component->gameObject().SetActive(visible);
    }
}

// The pair of buttons and the bar follow the value; the value is kept.
void Apply(engine::ui::Button* show, engine::ui::Button* hide, engine::GameObject* bar, const char* key,
           bool visible) {
    // Just one button of a pair is active at a time. With visible false the show button appears,
    // the hide button and the bar go, and 0 is stored.
    Show(show, !visible);
    Show(hide, visible);
    if (bar != nullptr) {
        bar->SetActive(visible);
    }
    LocalPrefs::SetInt(key, visible ? 1 : 0);
}

}  // namespace

void UIChatInfoVisibleController::InitializeInstance() {
    engine::Handle<UIChatInfoVisibleController> self(this);
    auto bind = [self](engine::ui::Button* button, void (UIChatInfoVisibleController::*set)(bool),
                       bool value) {
        if (button != nullptr) {
            // The setter and its argument are captured by value because the click comes long after
            // this function has returned; the handle is tested first in case the controller is
            // gone.
            button->onClick.AddListener([self, set, value] {
                if (self) {
                    (self.get()->*set)(value);
                }
            });
        }
    };
    bind(_btnShowChat.get(), &UIChatInfoVisibleController::SetChatVisible, true);
    bind(_btnHideChat.get(), &UIChatInfoVisibleController::SetChatVisible, false);
    bind(_btnShowInfo.get(), &UIChatInfoVisibleController::SetInfoVisible, true);
    bind(_btnHideInfo.get(), &UIChatInfoVisibleController::SetInfoVisible, false);
}

void UIChatInfoVisibleController::OnEnable() {
    // A missing key reads as shown.
    const engine::Settings& stored = engine::Settings::Default();
    // Only a stored 1 counts as shown; another number hides the bar. The setter also writes the
    // result back, so the first run without a key stores 1.
    SetChatVisible(stored.GetInt(kChatVisibleKey, 1) == 1);
    SetInfoVisible(stored.GetInt(kInfoVisibleKey, 1) == 1);
}

void UIChatInfoVisibleController::SetChatVisible(bool visible) {
    Apply(_btnShowChat.get(), _btnHideChat.get(), _chatBar.get(), kChatVisibleKey, visible);
}

void UIChatInfoVisibleController::SetInfoVisible(bool visible) {
    Apply(_btnShowInfo.get(), _btnHideInfo.get(), _infoBar.get(), kInfoVisibleKey, visible);
}

}  // namespace game
