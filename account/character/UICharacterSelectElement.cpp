/*
 * Fills one row of the character list and passes its clicks to the select screen.
 * SetCharacterSelectData chooses between the filled and the empty look and keeps the address of
 * the record, which OnCreateClicked later reads for the slot number. Both click paths look up the
 * screen when they fire and do nothing if there is none.
 */
#include "account/character/UICharacterSelectElement.h"

#include <fmt/format.h>

#include "account/character/UICharacterSelectController.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"

namespace game {

engine::ui::Toggle* UICharacterSelectElement::Toggle() const {
    return _btnToggle.get();
}

void UICharacterSelectElement::Awake() {
    engine::Handle<UICharacterSelectElement> self(this);
    if (auto* toggle = _btnToggle.get()) {
        // The new value is ignored, so the screen is told about switching off as well as on.
        toggle->onValueChanged.AddListener([](bool) {
            if (auto* screen = UICharacterSelectController::instance()) {
                screen->OnSelectedCharacter();
            }
        });
    }
    engine::ui::WireClick(_btnCharacterCreate, self, &UICharacterSelectElement::OnCreateClicked);
}

void UICharacterSelectElement::OnCreateClicked() {
    if (data_ == nullptr) {
        return;
    }
    if (auto* screen = UICharacterSelectController::instance()) {
        screen->CreateCharacter(data_->SlotIndex);
    }
}

void UICharacterSelectElement::SetCharacterSelectData(const CharacterSelectCharacterData& record) {
    if (auto* o = _inline.get()) {
        o->SetActive(false);
    }
    if (auto* o = _characterCreate.get()) {
        o->SetActive(false);
    }
    // Only the address is kept, so the record must outlive this row or be replaced by another
    // call.
    data_ = &record;
    if (record.ID <= 0) {
        if (auto* o = _characterCreate.get()) {
            o->SetActive(true);
        }
    } else {
        if (auto* t = _txtCharName.get()) {
            t->SetText(record.strUserID);
        }
        if (auto* icon = _classIcon.get()) {
            auto* screen = UICharacterSelectController::instance();
            icon->SetSprite(screen != nullptr ? screen->GetClassIcon(record.bClass) : nullptr);
        }
        if (auto* t = _txtLevel.get()) {
            t->SetText(fmt::format("Lv.{0}", record.bLevel));
        }
        if (auto* o = _inline.get()) {
            o->SetActive(true);
        }
    }
    if (auto* toggle = _btnToggle.get()) {
        // Cleared silently, since a refill would otherwise run the listener from Awake and report
        // a selection change.
        toggle->SetIsOnWithoutNotify(false);
    }
}

}  // namespace game
