// One row of the skill tree's list: the skill's icon (or the locked picture), its name and the
// unlock button. It also holds the one rule on whether a skill may be used, which the skill bar
// and the auto-hunt companion ask as well.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventHandlers.h"

namespace game {

struct SkillData;

class UISkillInfo : public engine::Component,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IPointerUpHandler {
public:
    engine::Handle<engine::ui::Image> _imgSkillIcon;
    engine::Handle<engine::ui::Text> _txtSkillName;
    engine::ui::SpritePtr _lockedImage;
    engine::Handle<engine::ui::Button> _btnUnlock;

    // True when the skill may not be used: not learnt far enough (the level for category 0, the
    // category's points otherwise) or waiting for an unlock the character does not own.
    static bool SkillLocked(const SkillData* skill);
    // The unlock may be offered: the skill needs one the character lacks and is otherwise learnt.
    static bool IsUnlockable(const SkillData* skill);

    SkillData* GetSkillData() const { return skill_; }
    void SetSkillData(SkillData* skill);

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void Start() override;

private:
    void Unlock();

    SkillData* skill_ = nullptr;
};

}  // namespace game
