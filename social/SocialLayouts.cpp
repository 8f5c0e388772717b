#include "social/SocialLayouts.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"

namespace game::sociallayout {

engine::ui::Button* SmallButton(engine::GameObject& parent, const char* name, const char* caption,
                                engine::Vector2 size, engine::Vector2 at, theme::Action action) {
    return engine::ui::MakeButton(parent, name, caption, size, at, theme::Button(action, 17.f));
}

void FramedWindow(engine::GameObject& root, engine::Vector2 size, const std::string& title) {
    if (auto* rect = root.GetComponent<engine::ui::RectTransform>()) {
        rect->SetSizeDelta(size);
    } else {
        engine::ui::PlaceRect(root, size);
    }
    engine::ui::PanelStyle style = theme::Panel();
    style.titleSize = 21.f;
    style.title.alignment = engine::ui::TextAnchor::MiddleLeft;
    engine::ui::AddPanel(root, style, title);
}

engine::ui::Button* CloseButton(engine::GameObject& root, engine::Vector2 windowSize) {
    return SmallButton(root, "btnClose", "X", {36.f, 32.f},
                       {windowSize.x / 2.f - 28.f, windowSize.y / 2.f - 24.f}, theme::Action::Refuse);
}

}  // namespace game::sociallayout
