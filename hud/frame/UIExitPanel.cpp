/*
 * Handles the exit panel's buttons: quitting, opening the settings, cancelling and going back to
 * server select. InitializeInstance wires each button, and most of them end in Hide. SelectServer
 * checks its refusal rules in order and only then marks the player as out of the game, stops the
 * companion and disconnects.
 */
#include "hud/frame/UIExitPanel.h"

#include "combat/genie/GenieController.h"
#include "core/services/UISettingsController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/controls/Button.h"
#include "netclient/GameClientController.h"
#include "social/chat/UIInfoBarController.h"
#include "world/units/MainPlayer.h"

namespace game {

namespace {

// Writes both languages as two entries, English first; without an information bar the message is
// dropped.
void WriteInfo(const char* english, const char* turkish) {
    if (UIInfoBarController* bar = UIInfoBarController::instance()) {
        bar->WriteText(english);
        bar->WriteText(turkish);
    }
}

void OpenSettingsWindow() {
    UISettingsController* settings = UISettingsController::instance();
    if (UIWindow* window = settings != nullptr ? settings->gameObject().GetComponent<UIWindow>() : nullptr) {
        window->Open();
    }
}

}  // namespace

void UIExitPanel::InitializeInstance() {
    engine::Handle<UIExitPanel> self(this);
    engine::ui::WireClick(_exit, self, &UIExitPanel::Hide);
    // This button has two listeners, one that hides the panel and one that quits the application.
    if (_exit) {
        _exit->onClick.AddListener([] { engine::Application::Quit(); });
    }
    if (_option) {
        _option->onClick.AddListener([self] {
            OpenSettingsWindow();
            if (UIExitPanel* panel = self.get()) {
                panel->Hide();
            }
        });
    }
    engine::ui::WireClick(_cancel, self, &UIExitPanel::Hide);
    engine::ui::WireClick(_selectServer, self, &UIExitPanel::SelectServer);
}

void UIExitPanel::Show() {
    gameObject().SetActive(true);
}

void UIExitPanel::Hide() {
    gameObject().SetActive(false);
}

// Also false when a parent object is inactive, even if the panel itself is switched on.
bool UIExitPanel::IsShown() const {
    return gameObject().activeInHierarchy();
}

// The first rule that applies writes its message and ends the call, so a refusal changes nothing.
void UIExitPanel::SelectServer() {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return;
    }
    const float now = static_cast<float>(engine::Time::time());
    // Counted from GameJoinTime on the engine clock: having joined at 100 s, a press at 350 s is
    // refused and one at 400 s passes. Admins skip this rule but not the two below.
    if (now - me->GameJoinTime < kServerSelectSeconds && !me->IsAdmin) {
        WriteInfo("You can use the Server Select feature every 5 minutes.",
                  "Server Select Özelligini 5 Dakikada 1 Kullanabilirsiniz.");
        return;
    }
    if (GenieController::GenieStarted) {
        WriteInfo("You need to stop Auto Attack.", "Auto Attack durdurmanız gerek.");
        return;
    }
    // A change at 500 s blocks the return until 510 s.
    if (now - me->LastHpChangedTime < kAfterHpChangeSeconds) {
        WriteInfo("You cannot do this right now. You need to wait a bit.",
                  "Bunu şu anda yapamazsın. Biraz beklemen gerekiyor.");
        return;
    }
    // Out of the game first, so the connection's end reads as leaving, not as a lost connection.
    me->IsInGame = false;
    if (GenieController* genie = GenieController::instance()) {
        genie->ToggleGenie(false);
    }
    // Cleared outside the test above, so the flag is false even when there is no controller
    // instance.
    GenieController::GenieStarted = false;
    if (GameClientController* connection = GameClientController::Instance()) {
        connection->Disconnect();
    }
    Hide();
}

}  // namespace game
