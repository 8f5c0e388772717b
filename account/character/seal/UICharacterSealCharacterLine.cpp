/*
 * Stores one character's data in a line of the seal list, and reports the line as chosen while it
 * is active, enabled and switched on.
 */
#include "account/character/seal/UICharacterSealCharacterLine.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"

namespace game {

void UICharacterSealCharacterLine::SetData(int32_t userId, const std::string& name, int32_t level,
                                           int32_t cls, bool disabled) {
    engine::ui::Toggle* toggle = _toggle.get();
    if (toggle != nullptr) {
        // Lines are reused for each new list, so the old choice is cleared first, or it would pass
        // to another character; no change listener is told.
        toggle->SetIsOnWithoutNotify(false);
    }
    strUserID = name;
    UserID = userId;
    bLevel = level;
    bClass = cls;
    if (engine::ui::Text* text = _txtCharacterName.get()) {
        text->SetText(name);
        text->SetColor(disabled ? engine::Color{1.f, 0.f, 0.f, 1.f} : engine::Color{0.f, 1.f, 0.f, 1.f});
    }
    if (toggle != nullptr) {
        toggle->SetInteractable(!disabled);
    }
}

bool UICharacterSealCharacterLine::IsChosen() const {
    const engine::ui::Toggle* toggle = _toggle.get();
    return gameObject().activeSelf() && toggle != nullptr && toggle->interactable() && toggle->isOn();
}

}  // namespace game
