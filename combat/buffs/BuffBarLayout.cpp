/*
 * Builds the buff bar's object tree in code and hands each part to the component that drives it.
 * BuildBuffBar puts the controller on the root and then makes two rows through Icon, which creates
 * the children of one icon and stores them in its UIBuffElement fields. No buff data is involved
 * yet: UIBuffElement attaches the clicks in Start, and UIBuffLineController fills an icon when a
 * buff arrives.
 */
#include "combat/buffs/BuffBarLayout.h"

#include <string>

#include "combat/TopLeftChild.h"
#include "combat/buffs/UIBuffElement.h"
#include "combat/buffs/UIBuffLineController.h"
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
using engine::ui::Image;
using engine::ui::RectTransform;

constexpr float kIcon = 44.f;
// Icons are 44 wide and start 50 apart, so the one at index 3 starts at x 150 and leaves a gap of
// 6 before the next.
constexpr float kStep = 50.f;
constexpr float kLineHeight = 70.f;

// Raycasts are off by default, so the overlays stacked on an icon do not take clicks from its
// button.
Image* Fill(GameObject& o, Color color, bool raycast = false) {
    Image* image = engine::ui::AddImage(o, color);
    image->SetRaycastTarget(raycast);
    return image;
}

UIBuffElement* Icon(GameObject& line, const std::string& name, int index) {
    GameObject* o = MakeTopLeftChild(line, name, {kIcon, kIcon}, {static_cast<float>(index) * kStep, 0.f});
    auto* element = o->AddComponent<UIBuffElement>();
    auto* open = o->AddComponent<engine::ui::Button>();
    open->SetTargetGraphic(Fill(*o, palette::kPanelDeep, true));
    element->_openAction = open;

    GameObject* icon = engine::ui::MakeChild(*o, "Icon", {kIcon - 4.f, kIcon - 4.f});
    element->_imgIcon = Fill(*icon, Color::white());
    GameObject* sweep = engine::ui::MakeStretchedChild(*o, "Timer");
    Image* timer = Fill(*sweep, Color{0.05f, 0.05f, 0.08f, 0.55f});
    timer->SetType(Image::Type::Filled);
    timer->SetFillMethod(Image::FillMethod::Radial360);
    // Starting at the top and filling counter-clockwise, the shade draws back in a clockwise sweep
    // as the fill amount falls from 1 to 0.
    timer->SetFillOrigin(Image::Top360);
    timer->SetFillClockwise(false);
    timer->SetFillAmount(0.f);
    element->_imgCooldown = timer;
    GameObject* passive = engine::ui::MakeStretchedChild(*o, "Passive");
    element->_passiveImage = Fill(*passive, Color{0.3f, 0.3f, 0.3f, 0.6f});
    passive->SetActive(false);
    // The marker is 10 wide and starts at x 32, so it ends at 42, 2 short of the icon's right
    // edge.
    GameObject* lengthened = MakeTopLeftChild(*o, "Lengthened", {10.f, 10.f}, {kIcon - 12.f, -2.f});
    Fill(*lengthened, palette::kGold);
    lengthened->SetActive(false);
    element->_durationMultipliedImage = lengthened;
    engine::ui::TextStyle style = theme::Text().Aligned(engine::ui::TextAnchor::MiddleCenter);
    style.raycastTarget = false;
    element->_txtRemainingTime = engine::ui::MakeLabel(*o, "txtRemainingTime", {kStep, 20.f},
                                                       {0.f, -kIcon * 0.5f - 10.f}, 14.f, style);

    // Cancel panel under the icon: only own buffs open it.
    GameObject* panel = MakeTopLeftChild(*o, "ActionPanel", {150.f, 40.f}, {0.f, -kIcon - 22.f});
    // The panel's background takes raycasts itself, so a press between its two buttons does not
    // fall through to what lies behind it.
    Fill(*panel, Color{palette::kPanelDeep.r, palette::kPanelDeep.g, palette::kPanelDeep.b, 0.95f}, true);
    element->_removeSkill = engine::ui::MakeButton(*panel, "btnRemoveSkill", "Cancel", {96.f, 32.f},
                                                   {-22.f, 0.f}, theme::Button(theme::Action::Refuse, 15.f));
    element->_closeAction = engine::ui::MakeButton(*panel, "btnClose", "X", {36.f, 32.f}, {53.f, 0.f},
                                                   theme::Button(theme::Action::Normal, 15.f));
    panel->SetActive(false);
    element->_actionPanel = panel;
    return element;
}

}  // namespace

void BuildBuffBar(GameObject& root) {
    auto* bar = root.AddComponent<UIBuffLineController>();
    GameObject* scrolls =
        MakeTopLeftChild(root, "ScrollBuffs", {kScrollBuffIcons * kStep, kLineHeight}, {0.f, 0.f});
    for (int i = 0; i < kScrollBuffIcons; ++i) {
        // List order is the order in which FindElement looks for a free icon, so the row fills
        // from the left.
        bar->_scrollBuffLines.emplace_back(Icon(*scrolls, "ScrollBuff" + std::to_string(i + 1), i));
    }
    GameObject* others =
        MakeTopLeftChild(root, "OtherBuffs", {kOtherBuffIcons * kStep, kLineHeight}, {0.f, -kLineHeight});
    for (int i = 0; i < kOtherBuffIcons; ++i) {
        bar->_otherBuffLines.emplace_back(Icon(*others, "Buff" + std::to_string(i + 1), i));
    }
}

}  // namespace game
