/*
 * Start hooks PlayPressed to the click event of the button on the same object, and OnDestroy
 * unhooks it.
 */
#include "core/ui/widgets/ClickButton.h"

#include "engine/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/world/Animator.h"

namespace game {

void ClickButton::Start() {
    if (engine::ui::Button* button = GetComponent<engine::ui::Button>()) {
        // The listener holds a handle instead of `this`, so a click that comes after this
        // component is gone does nothing.
        engine::Handle<ClickButton> self(this);
        listener_ = button->onClick.AddListener([self] {
            if (ClickButton* click = self.get())
                click->PlayPressed();
        });
    }
}

void ClickButton::OnDestroy() {
    if (engine::ui::Button* button = GetComponent<engine::ui::Button>(); button && listener_ != 0)
        button->onClick.RemoveListener(listener_);
    // Zero means no listener is registered.
    listener_ = 0;
}

void ClickButton::PlayPressed() {
    engine::GameObject* root = buttonRoot.get();
    engine::Animator* anim = root ? root->GetComponent<engine::Animator>() : nullptr;
    if (anim == nullptr)
        return;
    anim->SetEnabled(true);
    anim->CrossFade(kPressedState, 0.f);
}

}  // namespace game
