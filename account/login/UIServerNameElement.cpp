/*
 * Keeps one server row for its entry and passes the entry's toggle changes to UIServerListElement,
 * which holds the selection logic.
 */
#include "account/login/UIServerNameElement.h"

#include "account/login/UIServerListElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"

namespace game {

void UIServerNameElement::Awake() {
    if (_toggle) {
        engine::Handle<UIServerNameElement> self(this);
        _toggle->onValueChanged.AddListener([self](bool on) {
            if (UIServerNameElement* entry = self.get()) {
                UIServerListElement::OnServerNameElementToggleChanged(*entry, on);
            }
        });
    }
}

void UIServerNameElement::SetServerData(const ServerData& row) {
    // The full row is kept, not just the name shown, because the toggle handler copies it as the
    // chosen server.
    CurrentServerData = row;
    if (_txtServerName) {
        _txtServerName->SetText(DisplayServerName(row.ServerName));
    }
}

}  // namespace game
