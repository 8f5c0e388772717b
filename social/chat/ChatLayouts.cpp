/*
 * Turns the game theme into the styles and controls that the chat panels use. The style functions
 * return a theme style by value, some with adjustments, while the Make functions create objects
 * under a given parent. MakeScrollView returns the scroll component and its content rect; lines
 * made under that content stack from the top and set its height, which in turn sets how far the
 * view scrolls.
 */
#include "social/chat/ChatLayouts.h"

#include "core/ui/theme/Theme.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace game::chatlayout {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

engine::ui::TextStyle LineStyle() {
    return theme::Text().Aligned(TextAnchor::UpperLeft);
}

engine::ui::ButtonStyle SmallButton(theme::Action action) {
    return theme::Button(action, 18.0f);
}

engine::ui::InputFieldStyle EntryField(int characterLimit) {
    engine::ui::InputFieldStyle style = theme::Field(18.0f);
    style.text.alignment = TextAnchor::MiddleLeft;
    style.placeholder.alignment = TextAnchor::MiddleLeft;
    style.characterLimit = characterLimit;
    return style;
}

engine::ui::ToggleStyle TabStyle() {
    return theme::Tab(17.0f);
}

ScrollView MakeScrollView(GameObject& parent, const std::string& name, float inset) {
    GameObject* view = engine::ui::MakeStretchedChild(parent, name);
    RectTransform* viewRect = RectTransform::Of(*view);
    // The upper offsets are negative because they count from the parent's far corner; a positive
    // inset shrinks the view on all four sides.
    viewRect->SetOffsetMin({inset, inset});
    viewRect->SetOffsetMax({-inset, -inset});
    view->AddComponent<engine::ui::RectMask2D>();
    // Drags and wheel steps over empty parts of the view reach the scroll view too.
    engine::ui::AddImage(*view, engine::Color{0.f, 0.f, 0.f, 0.f});
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->inertia = false;

    GameObject* content = GameObject::Create("Content", view);
    auto* contentRect = content->AddComponent<RectTransform>();
    // Pinned to the top edge with the pivot there, so the content grows downward as lines are
    // added.
    contentRect->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    contentRect->SetPivot({0.5f, 1.f});
    contentRect->SetSizeDelta({0.f, 0.f});
    contentRect->SetAnchoredPosition({0.f, 0.f});
    auto* column = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->childControlWidth = true;
    column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    column->SetSpacing(2.f);
    // Without the fitter the content would stay at the height of 0 set above, with nothing to
    // scroll.
    auto* fitter = content->AddComponent<engine::ui::ContentSizeFitter>();
    fitter->verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(contentRect);
    return {scroll, contentRect};
}

engine::ui::Text* MakeLine(GameObject& parent, const std::string& name) {
    GameObject* object = GameObject::Create(name, &parent);
    // The starting height is 18 * 1.2 = 21.6 pixels, one line; a layout that controls height
    // replaces it.
    object->AddComponent<RectTransform>()->SetSizeDelta({0.f, kLineFont * 1.2f});
    engine::ui::Text* text = engine::ui::AddText(*object, kLineFont, LineStyle());
    // Lines let the pointer through to the view behind, unless a caller turns this on again.
    text->SetRaycastTarget(false);
    return text;
}

engine::ui::Toggle* MakeToggle(GameObject& parent, const std::string& name, const std::string& caption,
                               Vector2 size, Vector2 position) {
    // The label is there even without a caption: some rows write theirs later.
    engine::ui::Text* label = nullptr;
    // The null leaves the toggle outside any group, so switching it doesn't turn off others.
    return engine::ui::MakeToggle(parent, name, caption, size, position, theme::Tab(17.f), nullptr, &label);
}

}  // namespace game::chatlayout
