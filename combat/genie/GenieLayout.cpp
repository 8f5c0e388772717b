/*
 * Builds the two companion screens in code: the small widget in the top-right corner and the
 * larger detail panel. Each builder creates its object, adds the component that runs the screen,
 * and then puts handles to the child controls into that component's fields. The components find
 * their controls through these handles, so a control that is built but not assigned stays out of
 * their reach. The helpers for slots, sliders and options return handles ready to be stored. No
 * clicks or change events are wired here; the components do that themselves.
 */
#include "combat/genie/GenieLayout.h"

#include "combat/genie/UIGenieDetail.h"
#include "combat/genie/UIGenieRightTop.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

// The 240-wide labels and gauge leave 10 units free on each side of this width.
constexpr Vector2 kRightTopSize{260.f, 96.f};

engine::ui::Button* Small(GameObject& parent, const char* name, const char* caption, Vector2 at) {
    return engine::ui::MakeButton(parent, name, caption, {76.f, 30.f}, at,
                                  theme::Button(theme::Action::Normal, 16.f));
}

}  // namespace

// Builds an outer object that carries the component and a Content child that carries everything
// drawn.
void BuildGenieRightTop(GameObject& root) {
    GameObject* object = engine::ui::MakeChild(root, "UIGenieRightTop", kRightTopSize);
    auto* rect = RectTransform::Of(*object);
    // Below the corner the other top-right buttons take.
    rect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    // Pivot and anchors both sit at the top right, so the position below is the gap from the
    // parent's corner to the widget's own corner: 20 in from the right and 130 down. A larger
    // widget would grow to the left and downwards.
    rect->SetPivot({1.f, 1.f});
    rect->SetAnchoredPosition({-20.f, -130.f});
    auto* widget = object->AddComponent<UIGenieRightTop>();

    // Background, labels, bar and buttons all hang under this one child, so switching it off hides
    // them together.
    GameObject* content = engine::ui::MakeStretchedChild(*object, "Content");
    engine::ui::AddImage(*content,
                         Color(palette::kPanelDeep.r, palette::kPanelDeep.g, palette::kPanelDeep.b, 0.85f));
    widget->_content = engine::Handle<GameObject>(content);
    engine::ui::TextStyle title = theme::Text();
    // The labels are only for reading, so they must not catch the pointer. The same style serves
    // the minutes label below.
    title.raycastTarget = false;
    engine::ui::MakeLabel(*content, "txtTitle", {240.f, 22.f}, {0.f, 32.f}, 17.f, title, "Auto Hunt");
    GameObject* gauge = engine::ui::MakeChild(*content, "Time", {240.f, 12.f}, {0.f, 12.f});
    theme::AddGauge(*gauge);
    GameObject* fill = engine::ui::MakeStretchedChild(*gauge, "Fill");
    // A margin of 2 on every side leaves the gauge's frame visible: the 240 by 12 bar gets a fill
    // of 236 by 8.
    RectTransform::Of(*fill)->SetOffsetMin({2.f, 2.f});
    RectTransform::Of(*fill)->SetOffsetMax({-2.f, -2.f});
    engine::ui::Image* image = theme::AddGaugeFill(*fill, palette::kGoldLight);
    image->SetRaycastTarget(false);
    // UIGenieRightTop::UpdateGenieTime sets the fill amount of this image, so the length of the
    // bar comes from there and not from the rectangle.
    widget->_imgFill = engine::Handle<engine::ui::Image>(image);
    widget->_txtGenieRemaining = engine::Handle<engine::ui::Text>(
        engine::ui::MakeLabel(*content, "txtGenieRemaining", {240.f, 18.f}, {0.f, -6.f}, 14.f, title));
    // Start and stop share a place: only one stands at a time.
    widget->_btnStart =
        engine::Handle<engine::ui::Button>(Small(*content, "btnStart", "Start", {-80.f, -30.f}));
    widget->_btnStop = engine::Handle<engine::ui::Button>(Small(*content, "btnStop", "Stop", {-80.f, -30.f}));
    widget->_btnDetail =
        engine::Handle<engine::ui::Button>(Small(*content, "btnDetail", "Detail", {80.f, -30.f}));
}

namespace {

constexpr Vector2 kDetailSize{780.f, 540.f};
// Left of the screen, so the skill tree opens beside it on the right.
constexpr float kSlot = 52.f;
// The distance from one slot's start to the next: a slot of 52 plus a gap of 6.
constexpr float kSlotPitch = 58.f;
constexpr float kSlotsLeft = -340.f;

// Text style for the panel's labels. They ignore raycasts, so a label lying over a control does
// not take its clicks or drops.
engine::ui::TextStyle Caption(engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleLeft) {
    engine::ui::TextStyle style = theme::Text().Aligned(alignment);
    style.raycastTarget = false;
    return style;
}

// Makes one slot: a stone square that carries the UIGenieSkillArea component, with the icon as a
// child 3 units smaller on each side.
engine::Handle<UIGenieSkillArea> Slot(GameObject& parent, const std::string& name, Vector2 at) {
    GameObject* object = engine::ui::MakeChild(parent, name, {kSlot, kSlot}, at);
    engine::ui::AddImage(*object, palette::kStone);
    GameObject* icon = engine::ui::MakeChild(*object, "imgSkillIcon", {kSlot - 6.f, kSlot - 6.f});
    // Starts fully transparent, so an empty slot shows plain stone until SetGenieSkillData gives
    // the icon a picture or a colour.
    auto* image = engine::ui::AddImage(*icon, Color(1.f, 1.f, 1.f, 0.f));
    // The icon covers most of the slot. It lets the pointer through, so that enter, exit and press
    // reach the slot object beneath, which handles them.
    image->SetRaycastTarget(false);
    auto* area = object->AddComponent<UIGenieSkillArea>();
    area->_imgSkillIcon = engine::Handle<engine::ui::Image>(image);
    return engine::Handle<UIGenieSkillArea>(area);
}

// Twelve slots in two rows of six under their caption.
std::vector<engine::Handle<UIGenieSkillArea>> SlotRows(GameObject& parent, const char* name,
                                                       const char* caption, float top) {
    engine::ui::MakeLabel(parent, std::string("txt") + name, {340.f, 24.f}, {kSlotsLeft + 150.f, top}, 18.f,
                          Caption(), caption);
    std::vector<engine::Handle<UIGenieSkillArea>> areas;
    for (int k = 0; k < 12; ++k) {
        // The column is k % 6 and the row is k / 6. With top = 200, slot 7 is column 1 of row 1: x
        // = -340 + 26 + 58 = -256 and y = 200 - 40 - 58 = 102. Half a slot is added because the
        // position is the slot's centre.
        const Vector2 at{kSlotsLeft + kSlot / 2.f + kSlotPitch * static_cast<float>(k % 6),
                         top - 40.f - kSlotPitch * static_cast<float>(k / 6)};
        // The place in this vector is the slot's identity: UIGenieDetail stores and restores
        // skills by index. Changing the fill order would move saved skills to other slots.
        areas.push_back(Slot(parent, std::string(name) + std::to_string(k), at));
    }
    return areas;
}

// Builds a caption, a track and a value label in one row and joins them under a UIGenieSlider.
// `min` and `max` bound what the store may later supply, and `percent` chooses how the value label
// is written.
engine::Handle<UIGenieSlider> GenieSlider(GameObject& parent, const char* name, const char* caption, float y,
                                          float min, float max, float defaultValue, bool percent) {
    GameObject* row = engine::ui::MakeChild(parent, name, {360.f, 40.f}, {190.f, y});
    engine::ui::MakeLabel(*row, "txtTitle", {150.f, 30.f}, {-100.f, 0.f}, 16.f, Caption(), caption);
    GameObject* track = engine::ui::MakeChild(*row, "Slider", {140.f, 16.f}, {60.f, 0.f});
    theme::AddGauge(*track);
    auto* slider = track->AddComponent<engine::ui::Slider>();
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    // Set without notice, because this is only a starting value; UIGenieSlider::Initialize loads
    // the stored one later.
    slider->SetValueWithoutNotify(defaultValue);
    GameObject* fill = engine::ui::MakeStretchedChild(*track, "Fill");
    engine::ui::AddImage(*fill, palette::kGold)->SetRaycastTarget(false);
    slider->SetFillRect(RectTransform::Of(*fill));
    auto* genieSlider = row->AddComponent<UIGenieSlider>();
    // UIGenieSlider::Awake attaches its listener through this handle, so the handle has to be set
    // by the time Awake runs.
    genieSlider->_slider = engine::Handle<engine::ui::Slider>(slider);
    genieSlider->_txtValue = engine::Handle<engine::ui::Text>(
        engine::ui::MakeLabel(*row, "txtValue", {50.f, 30.f}, {155.f, 0.f}, 16.f, Caption(), ""));
    genieSlider->_usePercent = percent;
    // The name is also part of the settings key, so renaming a slider here makes it lose the
    // values players have saved.
    genieSlider->_prefabKey = name;
    // Serves twice: as the value when nothing is stored, and as the replacement for a stored value
    // outside the range.
    genieSlider->_defaultValue = defaultValue;
    return engine::Handle<UIGenieSlider>(genieSlider);
}

// Builds a labelled checkbox without a saved state; UIGenieDetail::InitializeSliders sets it from
// the settings.
engine::Handle<engine::ui::Toggle> Option(GameObject& parent, const char* name, const char* caption,
                                          float y) {
    return engine::Handle<engine::ui::Toggle>(
        engine::ui::MakeToggle(parent, name, caption, {330.f, 30.f}, {190.f, y}, theme::Checkbox(16.f)));
}

}  // namespace

// Lays out the slots on the left half and the sliders and options on the right. The last slot of a
// row ends at x = 2 and the slider rows begin at x = 10, so wider slots would run into them.
void BuildGenieDetail(GameObject& root) {
    GameObject* object = engine::ui::MakePanel(root, "UIGenieDetail", kDetailSize, {-550.f, 0.f},
                                               theme::Panel(), std::string("Auto Hunt"));
    auto* detail = object->AddComponent<UIGenieDetail>();
    detail->_attackSkillAreas = SlotRows(*object, "AttackSlot", "Attack skills", 200.f);
    detail->_recoverySkillAreas = SlotRows(*object, "RecoverySlot", "Heal and buff skills", 40.f);
    engine::ui::MakeLabel(*object, "txtPotions", {340.f, 24.f}, {kSlotsLeft + 150.f, -120.f}, 18.f, Caption(),
                          "Potions: HP, MP");
    for (int k = 0; k < 2; ++k) {
        // The order matters: UIGenieDetail::OnPointerUp takes index 0 as the HP slot and index 1
        // as the MP slot.
        detail->_hpMpSkillAreas.push_back(Slot(*object, k == 0 ? "HpPotionSlot" : "MpPotionSlot",
                                               {kSlotsLeft + kSlot / 2.f + kSlotPitch * k, -160.f}));
    }
    // The ranges and defaults the companion's values take; the keys follow the character's name.
    detail->AttackRangeSlider =
        GenieSlider(*object, "AttackRange", "Hunting area", 180.f, 10.f, 60.f, 40.f, false);
    detail->RecoverySkillSlider =
        GenieSlider(*object, "HealPercent", "Heal below", 130.f, 0.f, 1.f, 0.9f, true);
    detail->HpPotionConsumeSlider =
        GenieSlider(*object, "HpPotionPercent", "HP potion below", 80.f, 0.f, 1.f, 0.9f, true);
    detail->ManaPotionConsumeSlider =
        GenieSlider(*object, "MpPotionPercent", "MP potion below", 30.f, 0.f, 1.f, 0.9f, true);
    detail->BasicAttackToggle = Option(*object, "BasicAttackToggle", "Basic attack between skills", -30.f);
    detail->AutoUseGenieSprit = Option(*object, "AutoUseGenieSprit", "Use the companion item", -70.f);
    detail->FollowPartyLeader = Option(*object, "FollowPartyLeader", "Attack the leader's target", -110.f);
    detail->UseInOrder = Option(*object, "UseInOrder", "Use the attack slots in turn", -150.f);
    detail->_btnClose = engine::Handle<engine::ui::Button>(
        engine::ui::MakeButton(*object, "btnClose", "Close", {110.f, 36.f}, {300.f, -225.f},
                               theme::Button(theme::Action::Normal, 18.f)));
}

}  // namespace game
