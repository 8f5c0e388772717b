// The cancel zone shown while an area skill is aimed: releasing the aim over it uses nothing.
// Also the bar's own area, which keeps taps on the bar from selecting units in the world.
#pragma once

#include "core/singleton/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventHandlers.h"

namespace game {

class UISkillCanceller : public engine::Component,
                         public engine::ui::IPointerEnterHandler,
                         public engine::ui::IPointerExitHandler {
public:
    engine::Handle<engine::ui::Image> _background;
    bool SkillCancel = false;

    void Show();
    void Hide();
    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;

private:
    void Paint(bool over);
};

class UISkillBarArea : public Singleton<UISkillBarArea>,
                       public engine::ui::IPointerEnterHandler,
                       public engine::ui::IPointerExitHandler {
public:
    bool SkillBarAreaActive = false;

    void OnPointerEnter(engine::ui::PointerEventData& e) override { SkillBarAreaActive = true; }
    void OnPointerExit(engine::ui::PointerEventData& e) override { SkillBarAreaActive = false; }
    void OnDisable() override { SkillBarAreaActive = false; }

protected:
    void InitializeInstance() override;
    void OnDestroy() override;
};

}  // namespace game
