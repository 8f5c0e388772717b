// One slot of the companion's detail panel: it shows the skill it holds (or its empty picture),
// becomes the slot a dragged skill lands on while the pointer is over it, and empties when pressed.
#pragma once

#include "combat/skills/SkillData.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/events/EventHandlers.h"

namespace game {

class UIGenieSkillArea : public engine::Component,
                         public engine::ui::IPointerEnterHandler,
                         public engine::ui::IPointerExitHandler,
                         public engine::ui::IPointerDownHandler {
public:
    engine::Handle<engine::ui::Image> _imgSkillIcon;
    engine::ui::SpritePtr _defaultSprite;
    SkillDataPtr CurrentSkillData;

    // Shows the skill (none empties the slot); `store` writes every slot of the panel at once.
    void SetGenieSkillData(SkillDataPtr skill, bool store);

    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDisable() override;
};

}  // namespace game
