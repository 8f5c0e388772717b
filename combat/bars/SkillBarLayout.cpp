/*
 * Builds the skill bar at the lower right of the screen: a row of slots with page buttons, the
 * attack panel, and the controls shown while an area skill is aimed. BuildSkillBar creates the bar
 * and its UISkillController first, then hangs each part on the bar and stores it in the controller
 * or in the part's own component. Creation order matters throughout, because later siblings draw
 * over earlier ones and take presses first. Parts that belong to a passing state, such as
 * cooldown, lock or layout editing, are mostly created inactive or fully clear.
 */
#include "combat/bars/SkillBarLayout.h"

#include <cstdint>
#include <string>

#include "combat/bars/UIBasicAttack.h"
#include "combat/bars/UISkillBarWindowsController.h"
#include "combat/bars/UISkillButton.h"
#include "combat/bars/UISkillCanceller.h"
#include "combat/bars/UISkillController.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/widgets/UIMoveRectTransform.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;

constexpr float kSlot = 66.f;
// The step is the slot plus a gap of 6. Eight steps and the page column make 8 * 72 + 56 = 632,
// which leaves 8 before the attack panel at kPanelX; another slot would run into that panel.
constexpr float kSlotStep = 72.f;
constexpr float kPagesWidth = 56.f;
// The bar's lower edge sits at the Part's place; its rows stand above the information bar and
// the camera stick.
constexpr Vector2 kBarSize{880.f, 420.f};
constexpr float kRowY = 230.f;
constexpr float kPanelX = 640.f;

// A child placed by its lower-left corner in the parent's lower-left space.
GameObject* At(GameObject& parent, const std::string& name, Vector2 size, Vector2 lowerLeft) {
    GameObject* o = engine::ui::MakeChild(parent, name, size);
    auto* rect = RectTransform::Of(*o);
    rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect->SetPivot({0.f, 0.f});
    rect->SetAnchoredPosition(lowerLeft);
    return o;
}

// Pictures ignore presses unless `raycast` is true, so overlays such as the cooldown shade let a
// press reach the slot beneath.
Image* Fill(GameObject& o, Color color, bool raycast = false) {
    Image* image = engine::ui::AddImage(o, color);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::ui::Text* Label(GameObject& parent, const std::string& name, Vector2 size, Vector2 at, float fontSize,
                        engine::ui::TextAnchor anchor, const std::string& text = {}) {
    return engine::ui::MakeLabel(parent, name, size, at, fontSize, theme::Text().Aligned(anchor), text);
}

engine::ui::Button* SmallButton(GameObject& parent, const std::string& name, const std::string& caption,
                                Vector2 size, Vector2 lowerLeft,
                                theme::Action action = theme::Action::Normal) {
    // Buttons taller than 60 get the larger caption: the 120 high attack button uses 24, a 52 high
    // one uses 18. The button is made without a position, since the anchors and pivot are changed
    // below and the final place depends on them.
    engine::ui::Button* b = engine::ui::MakeButton(parent, name, caption, size, {},
                                                   theme::Button(action, size.y > 60.f ? 24.f : 18.f));
    auto* rect = RectTransform::Of(b->gameObject());
    rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect->SetPivot({0.f, 0.f});
    rect->SetAnchoredPosition(lowerLeft);
    return b;
}

// The face of an empty slot: the deep panel colour.
engine::ui::SpritePtr EmptySlotIcon() {
    // Built on the first call and shared by all slots, so they hold one picture rather than a copy
    // each.
    static const engine::ui::SpritePtr icon = [] {
        const Color c = palette::kPanelDeep;
        auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.f); };
        return engine::ui::Sprite::FromPixels("skillslot_empty", 1, 1,
                                              {byte(c.r), byte(c.g), byte(c.b), 255});
    }();
    return icon;
}

// The ready flash: a gold glow over the slot that fades out, ending clear.
SpriteAnimationClip ReadyFlash() {
    SpriteAnimationClip clip;
    clip.ClipName = UISkillButton::kReadyFxClip;
    clip.Loop = false;
    clip.FramePerSeconds = 30;
    const Color c = palette::kGoldLight;
    auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.f); };
    int frame = 0;
    // Seven frames at 30 per second last a little under a quarter of a second. The last one must
    // stay fully clear: the clip does not loop, and Slot also uses that frame as the resting
    // picture.
    for (float alpha : {0.85f, 0.7f, 0.55f, 0.4f, 0.25f, 0.1f, 0.f}) {
        clip.Sprites.push_back(
            engine::ui::Sprite::FromPixels("skillslot_ready_" + std::to_string(frame++), 1, 1,
                                           {byte(c.r), byte(c.g), byte(c.b), byte(alpha)}));
    }
    return clip;
}

// Makes one slot and its stack of overlays, from the icon at the bottom to the aiming circle on
// top, and stores each in the button's fields. Slots sit side by side in index order: index 3 is
// named "Slot4", starts at x = 216 and shows the digit 4.
UISkillButton* Slot(GameObject& slots, int index) {
    GameObject* o = At(slots, "Slot" + std::to_string(index + 1), {kSlot, kSlot},
                       {static_cast<float>(index) * kSlotStep, 0.f});
    // The background takes raycasts, which makes the whole slot pressable, including the border of
    // 4 around the icon.
    Fill(*o, palette::kPanelDeep, true);
    auto* button = o->AddComponent<UISkillButton>();

    GameObject* icon = engine::ui::MakeChild(*o, "Icon", {kSlot - 8.f, kSlot - 8.f});
    button->_imgIcon = Fill(*icon, Color::white());
    button->_defaultIcon = EmptySlotIcon();
    button->_imgIcon->SetSprite(button->_defaultIcon);
    GameObject* bg = engine::ui::MakeStretchedChild(*o, "CooldownBg");
    button->_imgCooldownBg = Fill(*bg, Color{0.f, 0.f, 0.f, 0.35f});
    bg->SetActive(false);
    GameObject* sweep = engine::ui::MakeStretchedChild(*o, "Cooldown");
    Image* fill = Fill(*sweep, Color{0.05f, 0.05f, 0.08f, 0.7f});
    // The fill amount only has an effect on a Filled image. Going counterclockwise from the top,
    // an amount of 0.75 leaves just the upper right quarter clear, so a falling amount uncovers
    // the icon clockwise. It starts at 0, which shows nothing although the object is active.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    fill->SetFillOrigin(Image::Top360);
    fill->SetFillClockwise(false);
    fill->SetFillAmount(0.f);
    button->_imgCooldown = fill;
    // The frames are made once and reused by every later slot.
    static const SpriteAnimationClip flash = ReadyFlash();
    GameObject* ready = engine::ui::MakeStretchedChild(*o, "ReadyFX");
    auto* fx = ready->AddComponent<SpriteAnimationController>();
    fx->_imgSprite = Fill(*ready, Color::white());
    // Rests on the clear last frame; the white image would otherwise cover the icon until the
    // first flash.
    fx->_imgSprite->SetSprite(flash.Sprites.back());
    fx->SpriteAnimationClips = {flash};
    button->_fxAnimationController = fx;
    GameObject* noMana = engine::ui::MakeStretchedChild(*o, "NoMana");
    button->_imgNoMana = Fill(*noMana, Color{0.15f, 0.25f, 0.8f, 0.45f});
    noMana->SetActive(false);
    // A square of 14 at 48 ends at 62, which leaves 4 to the slot's upper and right edges.
    GameObject* toggle = At(*o, "Toggle", {14.f, 14.f}, {kSlot - 18.f, kSlot - 18.f});
    button->_imgToggleImage = Fill(*toggle, palette::kGold);
    toggle->SetActive(false);
    button->_txtCooldown =
        Label(*o, "CooldownText", {kSlot, kSlot}, {}, 24.f, engine::ui::TextAnchor::MiddleCenter);
    button->_txtItemCount = Label(*o, "ItemCount", {kSlot - 6.f, 22.f}, {0.f, -kSlot * 0.5f + 12.f}, 16.f,
                                  engine::ui::TextAnchor::LowerRight);
    // The digit key that uses the slot in a window.
    Label(*o, "Key", {20.f, 20.f}, {-kSlot * 0.5f + 12.f, kSlot * 0.5f - 12.f}, 15.f,
          engine::ui::TextAnchor::UpperLeft, std::to_string(index + 1));

    // Covers the slot with a button of its own, so while it is active presses land on the lock and
    // not on the skill.
    GameObject* lock = engine::ui::MakeStretchedChild(*o, "GenieLock");
    auto* lockButton = lock->AddComponent<engine::ui::Button>();
    lockButton->SetTargetGraphic(Fill(*lock, Color{0.f, 0.f, 0.f, 0.6f}, true));
    button->_genieLock = lockButton;
    lock->SetActive(false);
    button->_btnRemoveBuff =
        SmallButton(*o, "RemoveBuff", "x", {22.f, 22.f}, {kSlot - 22.f, 0.f}, theme::Action::Refuse);
    button->_btnRemoveBuff->gameObject().SetActive(false);

    // The aiming circle, over the slot, with its handle.
    GameObject* area = engine::ui::MakeChild(*o, "AreaBase", {200.f, 200.f});
    button->_imgAreaBase = Fill(*area, Color{1.f, 1.f, 1.f, 0.18f});
    GameObject* handle = engine::ui::MakeChild(*area, "AreaHandle", {60.f, 60.f});
    button->_imgAreaHandle =
        Fill(*handle, Color{palette::kGoldLight.r, palette::kGoldLight.g, palette::kGoldLight.b, 0.8f});
    return button;
}

// The handle that drags `element` in the layout's edit mode (hidden until then).
void MoveHandle(GameObject& element) {
    GameObject* handle = engine::ui::MakeStretchedChild(element, "MoveHandle");
    Fill(*handle, Color{palette::kGold.r, palette::kGold.g, palette::kGold.b, 0.35f}, true);
    handle->AddComponent<UIMoveRectTransform>()->_moveRectTransform = RectTransform::Of(element);
}

// Three buttons of 52 stand in a column at the left with gaps of 10 (from 4, 66 and 128), the
// large attack button is at their right, and the cancel button is above it. The panel fills the
// 240 units from kPanelX to the bar's right edge.
void BuildAttackPanel(GameObject& bar) {
    GameObject* panelObject = At(bar, "UIBasicAttack", {kBarSize.x - kPanelX, 250.f}, {kPanelX, 170.f});
    auto* panel = panelObject->AddComponent<UIBasicAttack>();
    panel->_btnBasicAttack = SmallButton(*panelObject, "btnBasicAttack", "Attack", {120.f, 120.f},
                                         {120.f, 60.f}, theme::Action::Main);
    panel->_basicAttackImage = panel->_btnBasicAttack->GetComponent<Image>();
    panel->_btnChangeTarget =
        SmallButton(*panelObject, "btnChangeTarget", "Target", {100.f, 52.f}, {10.f, 128.f});
    panel->_changeTargetImage = panel->_btnChangeTarget->GetComponent<Image>();
    // The faces are the icons: swapping the two buttons swaps their looks with their actions.
    const engine::ui::SpritePtr attackFace =
        panel->_basicAttackImage ? panel->_basicAttackImage->sprite() : engine::ui::SpritePtr{};
    // One entry per nation, picked by UIBasicAttack::NationIndex; both start with the same face.
    // The sprites are read here, before a swap can change the images, so the stored ones remain
    // the originals.
    panel->_basicAttakSprites = {attackFace, attackFace};
    panel->_spChangeTarget =
        panel->_changeTargetImage ? panel->_changeTargetImage->sprite() : engine::ui::SpritePtr{};
    panel->_btnChangeTargetMonster =
        SmallButton(*panelObject, "btnChangeTargetMonster", "Monster", {100.f, 52.f}, {10.f, 66.f});
    panel->_btnChangePartyTarget =
        SmallButton(*panelObject, "btnChangePartyTarget", "Party", {100.f, 52.f}, {10.f, 4.f});
    panel->_btnChangePartyTarget->gameObject().SetActive(false);
    panel->_btnCancelTarget = SmallButton(*panelObject, "btnCancelTarget", "X", {48.f, 48.f}, {192.f, 190.f},
                                          theme::Action::Refuse);
    MoveHandle(*panelObject);
}

engine::ui::Slider* RangeSlider(GameObject& parent, Vector2 lowerLeft) {
    GameObject* o = At(parent, "SkillRangeSlider", {200.f, 24.f}, lowerLeft);
    auto* slider = o->AddComponent<engine::ui::Slider>();
    slider->SetTargetGraphic(Fill(*o, palette::kPanelDeep, true));
    GameObject* fill = engine::ui::MakeStretchedChild(*o, "Fill");
    Fill(*fill, palette::kGold);
    slider->SetFillRect(RectTransform::Of(*fill));
    slider->SetMinValue(0.f);
    slider->SetMaxValue(1.f);
    // Starts at full range, and without raising a change event while the bar is still being built.
    slider->SetValueWithoutNotify(1.f);
    return slider;
}

}  // namespace

void BuildSkillBar(GameObject& root) {
    GameObject* bar = engine::ui::MakeChild(root, "UISkillBar", kBarSize);
    auto* rect = RectTransform::Of(*bar);
    // Anchor and pivot are the lower right corner, so the bar keeps its distance from that corner
    // at any screen size.
    rect->SetAnchors({1.f, 0.f}, {1.f, 0.f});
    rect->SetPivot({1.f, 0.f});
    rect->SetAnchoredPosition(UISkillController::kBarPosition);
    auto* controller = bar->AddComponent<UISkillController>();

    // The slots' row, with the pages at its left; taps on it never select a unit.
    GameObject* slots =
        At(*bar, "Slots", {kSkillBarSlots * kSlotStep + kPagesWidth, kSlot + 16.f}, {0.f, kRowY});
    Fill(*slots, Color{palette::kPanel.r, palette::kPanel.g, palette::kPanel.b, 0.55f}, true);
    slots->AddComponent<UISkillBarArea>();
    // The row starts after the page column, with 8 free above and below the slots (66 + 16 = 82
    // high).
    GameObject* row = At(*slots, "Row", {kSkillBarSlots * kSlotStep, kSlot}, {kPagesWidth, 8.f});
    auto* keys = bar->AddComponent<UISkillBarWindowsController>();
    for (int i = 0; i < kSkillBarSlots; ++i) {
        // Controller and keyboard component refer to the same buttons in the same order; entry 0
        // is the slot labelled 1.
        controller->_skillButtons.emplace_back(Slot(*row, i));
        keys->_skillButtons.push_back(controller->_skillButtons.back());
    }
    controller->_btnPageUp = SmallButton(*slots, "btnPageUp", "+", {40.f, 24.f}, {8.f, 54.f});
    // Half of 632 is 316, so the label's centre is 28 from the left edge, in line with the page
    // buttons that span 8 to 48.
    controller->_txtPage = Label(*slots, "txtPage", {40.f, 24.f},
                                 {-(kSkillBarSlots * kSlotStep + kPagesWidth) * 0.5f + 28.f, 0.f}, 17.f,
                                 engine::ui::TextAnchor::MiddleCenter, "1");
    controller->_btnPageDown = SmallButton(*slots, "btnPageDown", "-", {40.f, 24.f}, {8.f, 6.f});
    MoveHandle(*slots);

    BuildAttackPanel(*bar);

    // Shown while an area skill is aimed: release over it to use nothing.
    GameObject* cancelObject = At(*bar, "UISkillCanceller", {150.f, 70.f}, {0.f, kRowY + 100.f});
    auto* canceller = cancelObject->AddComponent<UISkillCanceller>();
    // The raycast target lets a release over the rectangle be detected.
    canceller->_background = Fill(*cancelObject, Color::white(), true);
    Label(*cancelObject, "Text", {150.f, 70.f}, {}, 22.f, engine::ui::TextAnchor::MiddleCenter, "Cancel")
        ->SetColor(palette::kInkOnGold);
    controller->_skillCanceller = canceller;
    GameObject* others = At(*bar, "AimHint", {460.f, 84.f}, {160.f, kRowY + 100.f});
    Label(*others, "Text", {460.f, 40.f}, {0.f, 20.f}, 20.f, engine::ui::TextAnchor::MiddleLeft,
          "Drag to aim, release to use");
    controller->_otherButtons = others;

    // The casters' locked mode: the area stays placed at the slider's range until used.
    GameObject* locked = At(*bar, "LockedArea", {260.f, 150.f}, {0.f, kRowY + 90.f});
    // Both lock buttons occupy the same rectangle, with the use button 10 to their right.
    controller->_btnLock = SmallButton(*locked, "btnLock", "Lock aim", {120.f, 36.f}, {0.f, 110.f});
    controller->_btnUnLock = SmallButton(*locked, "btnUnLock", "Free aim", {120.f, 36.f}, {0.f, 110.f});
    controller->_useSkill =
        SmallButton(*locked, "btnUseSkill", "Use", {120.f, 36.f}, {130.f, 110.f}, theme::Action::Main);
    // Drops a placed area; only there while one is aimed.
    controller->_skillAreaCancelButton =
        SmallButton(*others, "btnSkillAreaCancel", "Drop", {120.f, 36.f}, {0.f, 0.f}, theme::Action::Refuse);
    controller->_skillRangeSlider = RangeSlider(*locked, {0.f, 76.f});

    // Layout editing, started from the settings window.
    controller->_btnSaveSkillPos = SmallButton(*bar, "btnSaveSkillPos", "Save layout", {160.f, 40.f},
                                               {kPanelX - 170.f, kRowY + 100.f}, theme::Action::Main);
    controller->_btnSaveSkillPos->gameObject().SetActive(false);
}

}  // namespace game
