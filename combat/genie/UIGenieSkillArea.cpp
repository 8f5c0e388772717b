/*
 * Holds one slot's skill and keeps its icon in step, and tells UIGenieDetail through a shared
 * static handle which slot the pointer is over.
 */
#include "combat/genie/UIGenieSkillArea.h"

#include "combat/genie/UIGenieDetail.h"

namespace game {

// The skill is set before the panel is told, because ChangedGenieSkills reads it back from the
// slots.
void UIGenieSkillArea::SetGenieSkillData(SkillDataPtr skill, bool store) {
    CurrentSkillData = std::move(skill);
    if (engine::ui::Image* icon = _imgSkillIcon.get()) {
        const engine::ui::SpritePtr picture =
            CurrentSkillData && CurrentSkillData->Icon ? CurrentSkillData->Icon : _defaultSprite;
        icon->SetSprite(picture);
        // A skill without its picture still shows that the slot is taken.
        icon->SetColor(picture            ? engine::Color::white()
                       : CurrentSkillData ? engine::Color(0.55f, 0.45f, 0.25f, 1.0f)
                                          : engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
    if (store) {
        if (UIGenieDetail* detail = UIGenieDetail::instance()) {
            detail->ChangedGenieSkills();
        }
    }
}

void UIGenieSkillArea::OnPointerEnter(engine::ui::PointerEventData&) {
    UIGenieDetail::GenieSkillArea = engine::Handle<UIGenieSkillArea>(this);
}

void UIGenieSkillArea::OnPointerExit(engine::ui::PointerEventData&) {
    UIGenieDetail::GenieSkillArea = {};
}

void UIGenieSkillArea::OnPointerDown(engine::ui::PointerEventData&) {
    // Pressing empties the slot and stores that at once, so its saved ID becomes -1.
    SetGenieSkillData(nullptr, true);
}

void UIGenieSkillArea::OnDisable() {
    // A slot hidden under the pointer may get no exit event. It clears the handle only if it is
    // the hovered one, so another slot's entry survives.
    if (UIGenieDetail::GenieSkillArea.get() == this) {
        UIGenieDetail::GenieSkillArea = {};
    }
}

}  // namespace game
