/*
 * Keeps the cancel flag and the zone's colour in step, so a red zone means
 * UISkillController::UseSkill will refuse the cast, and offers the bar's pointer flag to
 * LocalPlayerServices as a callback.
 */
#include "combat/bars/UISkillCanceller.h"

#include "engine/GameObject.h"
#include "world/units/LocalPlayerServices.h"

namespace game {

void UISkillCanceller::Paint(bool over) {
    SkillCancel = over;
    if (engine::ui::Image* bg = _background.get()) {
        bg->SetColor(over ? engine::Color::red() : engine::Color::white());
    }
}

// Resetting first keeps an old pointer-over state from cancelling the next aim.
void UISkillCanceller::Show() {
    Paint(false);
    gameObject().SetActive(true);
}

void UISkillCanceller::Hide() {
    Paint(false);
    gameObject().SetActive(false);
}

void UISkillCanceller::OnPointerEnter(engine::ui::PointerEventData&) {
    Paint(true);
}

void UISkillCanceller::OnPointerExit(engine::ui::PointerEventData&) {
    Paint(false);
}

void UISkillBarArea::InitializeInstance() {
    LocalPlayerServices::SkillBarAreaActive = [] {
        const UISkillBarArea* area = UISkillBarArea::instanceSafely();
        return area != nullptr && area->SkillBarAreaActive;
    };
}

void UISkillBarArea::OnDestroy() {
    // When another area is the instance, the callback stays installed for it.
    if (instanceSafely() == this || instanceSafely() == nullptr) {
        LocalPlayerServices::SkillBarAreaActive = nullptr;
    }
}

}  // namespace game
