#include "core/ui/widgets/UICustomButtonController.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UICustomButtonController::SetLocalPlayerPosition(
    std::function<std::optional<engine::Vector3>()> provider) {
    localPlayerPosition_ = std::move(provider);
}

std::optional<engine::Vector3> UICustomButtonController::PlayerPosition() const {
    if (!localPlayerPosition_)
        return std::nullopt;
    return localPlayerPosition_();
}

void UICustomButtonController::InitializeInstance() {
    engine::Handle<UICustomButtonController> self(this);
    if (engine::ui::Button* button = _btn.get())
        button->onClick.AddListener([self] {
            if (self)
                self->OnButtonClicked();
        });
    mainCamera = engine::Handle<engine::Camera>(engine::Camera::main());
}

void UICustomButtonController::SetShown(bool shown) {
    if (engine::ui::Button* button = _btn.get())
        button->gameObject().SetActive(shown);
}

void UICustomButtonController::Show(std::function<void()> onClick, engine::GameObject* targetObject,
                                    const std::string& caption, engine::ui::SpritePtr sprite, bool hide,
                                    engine::Object* source) {
    clickAction = std::move(onClick);
    target = engine::Handle<engine::GameObject>(targetObject);
    if (engine::ui::Text* text = _txtButtonName.get())
        text->SetText(caption);
    if (engine::ui::Image* image = _imgCustomImage.get()) {
        image->gameObject().SetActive(sprite != nullptr);
        image->SetSprite(std::move(sprite));
    }
    hideOnClick = hide;
    hasPlayer_ = PlayerPosition().has_value();
    Source = engine::Handle<engine::Object>(source);
    SetShown(true);
}

void UICustomButtonController::OnButtonClicked() {
    // Copied: the action may Show the button again with another action.
    if (auto action = clickAction)
        action();
    if (hideOnClick)
        SetShown(false);
}

void UICustomButtonController::Hide() {
    clickAction = nullptr;
    SetShown(false);
}

void UICustomButtonController::LateUpdate() {
    engine::GameObject* targetObject = target.get();
    const std::optional<engine::Vector3> player = hasPlayer_ ? PlayerPosition() : std::nullopt;
    if (!mainCamera)
        mainCamera = engine::Handle<engine::Camera>(engine::Camera::main());
    engine::Camera* camera = mainCamera.get();
    if (targetObject != nullptr && player && camera != nullptr &&
        engine::Vector3::Distance(targetObject->transform().position(), *player) <= kMaxDistance) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(targetObject->transform().position());
        if (engine::ui::Button* button = _btn.get()) {
            if (auto* rect = button->GetComponent<engine::ui::RectTransform>())
                rect->SetPosition({screen.x, screen.y, 0.f});
        }
        return;
    }
    clickAction = nullptr;
    SetShown(false);
}

}  // namespace game
