/*
 * Builds the common pieces of the people windows from the engine's UI makers and the game theme.
 * FramedWindow gives the root its size and panel, and ListColumn and CloseButton add children to
 * that root. CloseButton has to be given the window's actual size, since it works out its place
 * from it.
 */
#include "social/SocialLayouts.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace game::sociallayout {

engine::ui::Button* SmallButton(engine::GameObject& parent, const char* name, const char* caption,
                                engine::Vector2 size, engine::Vector2 at, theme::Action action) {
    return engine::ui::MakeButton(parent, name, caption, size, at, theme::Button(action, 17.f));
}

void FramedWindow(engine::GameObject& root, engine::Vector2 size, const std::string& title) {
    // An existing rect gets just a new size, so its position survives; a root without one is
    // placed from scratch.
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

engine::GameObject* ListColumn(engine::GameObject& root, const std::string& name, float bottom, float top,
                               float spacing) {
    engine::GameObject* list = engine::ui::MakeStretchedChild(root, name);
    engine::ui::RectTransform::Of(*list)->SetOffsetMin({16.f, bottom});
    engine::ui::RectTransform::Of(*list)->SetOffsetMax({-16.f, -top});
    auto* column = list->AddComponent<engine::ui::VerticalLayoutGroup>();
    // Rows are stretched to the column's width but keep their own height, so a row has to bring
    // its height with it.
    column->childControlWidth = true;
    column->childControlHeight = false;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    column->SetSpacing(spacing);
    return list;
}

engine::ui::Button* CloseButton(engine::GameObject& root, engine::Vector2 windowSize) {
    // For a 400 by 300 window the button lies at (172, 126), measured from the window's centre.
    return SmallButton(root, "btnClose", "X", {36.f, 32.f},
                       {windowSize.x / 2.f - 28.f, windowSize.y / 2.f - 24.f}, theme::Action::Refuse);
}

}  // namespace game::sociallayout
