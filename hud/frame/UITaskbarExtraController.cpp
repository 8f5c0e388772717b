/*
 * Gives every menu entry a listener that closes the menu and, for some, a second one with the
 * entry's own action. The menu's object is switched on by Open and off when the closing slide
 * ends, and OnEnable and OnDisable hide and restore the party panel to match.
 */
#include "hud/frame/UITaskbarExtraController.h"

#include <string>

#include "account/login/UILoginController.h"
#include "core/services/UISettingsController.h"
#include "core/ui/window/UIAnimatedPanel.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "hud/frame/PartyPanelVisibility.h"
#include "hud/frame/UIExitPanel.h"
#include "platform/Browser.h"
#include "social/party/UISeekingPartyController.h"

namespace game {

namespace {

// The argument names a field, not its text, so the address is read at the tap and may be filled in
// after the buttons are wired.
void OpenLink(std::string GameURLDatas::*link) {
    // Browser::Open takes only http and https addresses.
    platform::Browser::Open(UILoginController::GameURLDatas.*link);
}

}  // namespace

void UITaskbarExtraController::InitializeInstance() {
    engine::Handle<UITaskbarExtraController> self(this);
    // Entries that get no further listener below do nothing but close the menu.
    const engine::Handle<engine::ui::Button> all[] = {
        _btnMerchantOpen, _btnSlaveMerchant, _btnPUS,     _btnSeekingParty, _btnZoneRank, _btnSettings,
        _btnExit,         _btnForum,         _btnDiscord, _btnFacebook,     _btnInstagram};
    for (const auto& button : all) {
        if (button) {
            button->onClick.AddListener([self] {
                if (UITaskbarExtraController* menu = self.get()) {
                    menu->Close();
                }
            });
        }
    }
    if (_btnSeekingParty) {
        _btnSeekingParty->onClick.AddListener([] {
            if (UISeekingPartyController* seeking = UISeekingPartyController::instance()) {
                // This only ever shows the panel; the task bar's button for the same window
                // toggles it.
                seeking->gameObject().SetActive(true);
            }
        });
    }
    if (_btnSettings) {
        _btnSettings->onClick.AddListener([] {
            UISettingsController* settings = UISettingsController::instance();
            if (UIWindow* w =
                    settings != nullptr ? settings->gameObject().GetComponent<UIWindow>() : nullptr) {
                w->Open();
            }
        });
    }
    if (_btnExit) {
        _btnExit->onClick.AddListener([] {
            if (UIExitPanel* exit = UIExitPanel::instance()) {
                exit->Show();
            }
        });
    }
    const std::pair<engine::Handle<engine::ui::Button>, std::string GameURLDatas::*> links[] = {
        {_btnForum, &GameURLDatas::ForumLink},
        {_btnDiscord, &GameURLDatas::DiscordLink},
        {_btnFacebook, &GameURLDatas::FacebookLink},
        {_btnInstagram, &GameURLDatas::InstagramLink}};
    for (const auto& [button, link] : links) {
        if (button) {
            button->onClick.AddListener([link = link] { OpenLink(link); });
        }
    }
}

void UITaskbarExtraController::Open() {
    // Ignored during a slide: a menu reopened while closing would be switched off by the closing
    // callback.
    if (UIAnimatedPanel* panel = _animatedPanel.get(); panel != nullptr && !panel->IsAniming()) {
        gameObject().SetActive(true);
        panel->Open();
    }
}

void UITaskbarExtraController::Close() {
    if (UIAnimatedPanel* panel = _animatedPanel.get(); panel != nullptr && IsShown()) {
        engine::Handle<UITaskbarExtraController> self(this);
        // The object is switched off in the callback because doing it at once would cut the slide
        // short.
        panel->Close(true, [self] {
            if (UITaskbarExtraController* menu = self.get()) {
                menu->gameObject().SetActive(false);
            }
        });
    }
}

// Both the menu's object and its panel must be active, parents included; without a panel the menu
// never counts as shown.
bool UITaskbarExtraController::IsShown() const {
    const UIAnimatedPanel* panel = _animatedPanel.get();
    return gameObject().activeInHierarchy() && panel != nullptr && panel->gameObject().activeInHierarchy();
}

void UITaskbarExtraController::OnEnable() {
    SetPartyPanelVisible(false);
}

// Follows from the object being switched off, so after Close the party panel returns when the
// slide has ended, not at the tap.
void UITaskbarExtraController::OnDisable() {
    SetPartyPanelVisible(true);
}

}  // namespace game
