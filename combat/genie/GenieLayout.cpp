#include "combat/genie/GenieLayout.h"

#include "combat/genie/UIGenieRightTop.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

constexpr Vector2 kRightTopSize{260.f, 96.f};

engine::ui::Button* Small(GameObject& parent, const char* name, const char* caption, Vector2 at) {
    return engine::ui::MakeButton(parent, name, caption, {76.f, 30.f}, at,
                                  theme::Button(theme::Action::Normal, 16.f));
}

}  // namespace

void BuildGenieRightTop(GameObject& root) {
    GameObject* object = engine::ui::MakeChild(root, "UIGenieRightTop", kRightTopSize);
    auto* rect = RectTransform::Of(*object);
    // Below the corner the other top-right buttons take.
    rect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    rect->SetPivot({1.f, 1.f});
    rect->SetAnchoredPosition({-20.f, -130.f});
    auto* widget = object->AddComponent<UIGenieRightTop>();

    GameObject* content = engine::ui::MakeStretchedChild(*object, "Content");
    engine::ui::AddImage(*content,
                         Color(palette::kPanelDeep.r, palette::kPanelDeep.g, palette::kPanelDeep.b, 0.85f));
    widget->_content = engine::Handle<GameObject>(content);
    engine::ui::TextStyle title = theme::Text();
    title.raycastTarget = false;
    engine::ui::MakeLabel(*content, "txtTitle", {240.f, 22.f}, {0.f, 32.f}, 17.f, title, "Auto Hunt");
    GameObject* gauge = engine::ui::MakeChild(*content, "Time", {240.f, 12.f}, {0.f, 12.f});
    theme::AddGauge(*gauge);
    GameObject* fill = engine::ui::MakeStretchedChild(*gauge, "Fill");
    RectTransform::Of(*fill)->SetOffsetMin({2.f, 2.f});
    RectTransform::Of(*fill)->SetOffsetMax({-2.f, -2.f});
    engine::ui::Image* image = theme::AddGaugeFill(*fill, palette::kGoldLight);
    image->SetRaycastTarget(false);
    widget->_imgFill = engine::Handle<engine::ui::Image>(image);
    widget->_txtGenieRemaining = engine::Handle<engine::ui::Text>(
        engine::ui::MakeLabel(*content, "txtGenieRemaining", {240.f, 18.f}, {0.f, -6.f}, 14.f, title));
    // Start and stop share a place: only one stands at a time.
    widget->_btnStart =
        engine::Handle<engine::ui::Button>(Small(*content, "btnStart", "Start", {-80.f, -30.f}));
    widget->_btnStop = engine::Handle<engine::ui::Button>(Small(*content, "btnStop", "Stop", {-80.f, -30.f}));
}

}  // namespace game
