// Base of the controls a player operates (buttons, toggles, sliders, input fields, dropdowns):
// whether it can be used now, and how its target graphic shows each state: a colour tint, or
// (on an image) a sprite of its own per state.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine::ui {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    struct ColorBlock {
        Color normal = Color::white();
        Color highlighted{0.96f, 0.96f, 0.96f, 1.f};
        Color pressed{0.78f, 0.78f, 0.78f, 1.f};
        Color selected{0.96f, 0.96f, 0.96f, 1.f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    // The normal look is the image's own sprite; a state without a sprite shows it too.
    struct SpriteState {
        SpritePtr highlighted{};
        SpritePtr pressed{};
        SpritePtr selected{};
        SpritePtr disabled{};
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable and not locked by a canvas group above.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g);
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    void UpdateVisual();

private:
    void ShowStateSprite(Graphic& g);

    bool interactable_ = true;
    engine::Handle<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace engine::ui
