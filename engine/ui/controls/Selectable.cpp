/*
 * Reduces pointer, focus and lock information to a single SelectionState and shows it on the
 * target graphic. The event handlers record what happened in flags, and UpdateVisual derives the
 * state afresh from those flags and the canvas groups above, so no computed state is stored that
 * could go stale. LateUpdate repeats this each frame, because a change in a group above reaches
 * this class through no call of its own.
 */
#include "engine/ui/controls/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"

namespace engine::ui {

// Locking also drops a press in progress. Otherwise a control locked and unlocked while the button
// is held would come back looking Pressed.
void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    if (!v) {
        pointerDown_ = false;
    }
    UpdateVisual();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    UpdateVisual();
}

// The order of the tests is the priority. A control clicked with the pointer still on it shows
// Pressed while held and Selected after release, not Highlighted, because the press also selected
// it. A lock hides the hover and the selection without clearing them, so they show again on
// unlocking.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pointerDown_) {
        return SelectionState::Pressed;
    }
    if (hasSelection_) {
        return SelectionState::Selected;
    }
    if (pointerInside_) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::UpdateVisual() {
    Graphic* g = targetGraphic_.get();
    if (!g) {
        return;
    }
    // Transition::None falls through both tests and leaves the graphic's look untouched.
    if (transition == Transition::SpriteSwap) {
        ShowStateSprite(*g);
        return;
    }
    if (transition != Transition::ColorTint) {
        return;
    }
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            g->SetTint(colors.normal);
            break;
        case SelectionState::Highlighted:
            g->SetTint(colors.highlighted);
            break;
        case SelectionState::Pressed:
            g->SetTint(colors.pressed);
            break;
        case SelectionState::Selected:
            g->SetTint(colors.selected);
            break;
        case SelectionState::Disabled:
            g->SetTint(colors.disabled);
            break;
    }
}

void Selectable::ShowStateSprite(Graphic& g) {
    auto* image = dynamic_cast<Image*>(&g);
    if (image == nullptr) {
        return;
    }
    const SpritePtr* sprite = nullptr;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            sprite = &spriteState.highlighted;
            break;
        case SelectionState::Pressed:
            sprite = &spriteState.pressed;
            break;
        case SelectionState::Selected:
            sprite = &spriteState.selected;
            break;
        case SelectionState::Disabled:
            sprite = &spriteState.disabled;
            break;
    }
    // A null override brings back the image's own sprite. The comparison in the other branch
    // matters because this runs every frame: an override already in place is not set again.
    if (sprite == nullptr || !*sprite) {
        image->SetOverrideSprite(nullptr);
    } else if (image->overrideSprite() != *sprite) {
        image->SetOverrideSprite(*sprite);
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) {
        return;
    }
    // Selecting a control that was not selected runs its OnSelect before this call returns, which
    // redraws it as Selected; the flag set below then makes it Pressed.
    if (EventSystem* es = EventSystem::current()) {
        es->SetSelectedGameObject(&gameObject());
    }
    pointerDown_ = true;
    UpdateVisual();
}

// Interactability is not asked here, so that a press still ends when the control was locked while
// held.
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) {
        return;
    }
    pointerDown_ = false;
    UpdateVisual();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateVisual();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateVisual();
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    UpdateVisual();
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    UpdateVisual();
}

void Selectable::Awake() {
    // A graphic assigned before Awake is kept; otherwise one on the same object is used, if there
    // is one.
    if (!targetGraphic_) {
        targetGraphic_ = GetComponent<Graphic>();
    }
    UpdateVisual();
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    UpdateVisual();
}

// Canvas groups above can lock or unlock the control at any time.
void Selectable::LateUpdate() {
    UpdateVisual();
}

}  // namespace engine::ui
