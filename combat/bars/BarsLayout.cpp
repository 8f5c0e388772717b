/*
 * Builds the state, target and casting bars in code and puts the buff bar's root beneath the state
 * bar. BuildCombatBars places one root object per bar and passes it to that bar's builder. The
 * three builders defined here give the root a RectTransform if it has none, add the controller
 * component, then create the frames, fills, labels and buttons and store them in the controller's
 * fields. Only the look and the starting state are set here; the controllers work later on the
 * parts stored in them.
 */
#include "combat/bars/BarsLayout.h"

#include <string>
#include <vector>

#include "combat/bars/UICastingBar.h"
#include "combat/bars/UIStateBar.h"
#include "combat/bars/UITargetBar.h"
#include "combat/buffs/BuffBarLayout.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

// Inner parts are placed from these widths, but many label widths and offsets are fixed numbers
// that fit them, so a changed width means checking each row for overlaps.
constexpr float kStateWidth = 420.f;
constexpr float kTargetWidth = 400.f;
constexpr float kCastWidth = 320.f;

// A flat picture of one colour, for fills that swap their look (the health bar's states).
engine::ui::SpritePtr Flat(const std::string& name, Color color) {
    // One RGBA pixel is enough, since a single colour looks the same at whatever size it is
    // stretched to. The components must lie between 0 and 1: the cast drops the fraction (0.5
    // gives 127), and a value outside the byte range would make the conversion undefined.
    std::vector<std::uint8_t> rgba;
    for (float c : {color.r, color.g, color.b, color.a}) {
        rgba.push_back(static_cast<std::uint8_t>(c * 255.f));
    }
    return engine::ui::Sprite::FromPixels(name, 1, 1, std::move(rgba));
}

// A framed gauge and its fill (filled from the left); `trail`, when given, receives a second fill
// under the first that follows it down.
engine::ui::Image* Bar(GameObject& parent, const char* name, Vector2 size, Vector2 at, Color tint,
                       engine::ui::Image** trail = nullptr) {
    GameObject* frame = engine::ui::MakeChild(parent, name, size, at);
    theme::AddGauge(*frame);
    auto inset = [](GameObject& object) {
        RectTransform::Of(object)->SetOffsetMin({2.f, 2.f});
        RectTransform::Of(object)->SetOffsetMax({-2.f, -2.f});
    };
    // The trail is created before the main fill because later siblings draw on top. It then shows
    // only where it is longer than the fill, as after a sudden loss of health.
    if (trail != nullptr) {
        GameObject* behind = engine::ui::MakeStretchedChild(*frame, "FillFX");
        inset(*behind);
        *trail = theme::AddGaugeFill(*behind, palette::kGoldLight);
        (*trail)->SetRaycastTarget(false);
    }
    GameObject* fill = engine::ui::MakeStretchedChild(*frame, "Fill");
    // The inset of 2 units on each side keeps the gauge's frame visible around the fill.
    inset(*fill);
    engine::ui::Image* image = theme::AddGaugeFill(*fill, tint);
    image->SetRaycastTarget(false);
    return image;
}

engine::ui::Text* Label(GameObject& parent, const char* name, Vector2 size, Vector2 at, float fontSize,
                        TextAnchor alignment = TextAnchor::MiddleCenter) {
    // Raycasts are off so that the text does not catch presses meant for what lies under it.
    engine::ui::TextStyle style = theme::Text().Aligned(alignment);
    style.raycastTarget = false;
    engine::ui::Text* text = engine::ui::MakeLabel(parent, name, size, at, fontSize, style);
    // Names come from the server and other players: shown as they are, never read as markup.
    text->SetSupportRichText(false);
    return text;
}

engine::ui::Button* Small(GameObject& parent, const char* name, const char* caption, Vector2 at) {
    return engine::ui::MakeButton(parent, name, caption, {88.f, 30.f}, at,
                                  theme::Button(theme::Action::Normal, 16.f));
}

// Anchor and pivot share one point on the parent's top edge, so `offset` runs from that point and
// the size grows away from it. With anchorX 0 and offset {20, -10}, the object's upper left corner
// sits 20 right of and 10 below the parent's; with anchorX 0.5 the object is centred.
GameObject* FromTop(GameObject& parent, const char* name, float anchorX, Vector2 size, Vector2 offset) {
    GameObject* object = engine::ui::MakeChild(parent, name, size);
    auto* rect = RectTransform::Of(*object);
    rect->SetAnchors({anchorX, 1.f}, {anchorX, 1.f});
    rect->SetPivot({anchorX, 1.f});
    rect->SetAnchoredPosition(offset);
    return object;
}

}  // namespace

void BuildCombatBars(GameObject& root) {
    BuildStateBar(*FromTop(root, "UIStateBar", 0.f, {kStateWidth, 100.f}, {20.f, -10.f}));
    // The state bar starts 10 below the top and is 100 high, so it ends at 110; starting at 118
    // leaves a gap of 8. A taller state bar needs this offset moved too.
    BuildBuffBar(*FromTop(root, "UIBuffLine", 0.f, {kStateWidth + 80.f, 150.f}, {20.f, -118.f}));
    BuildTargetBar(*FromTop(root, "UITargetBar", 0.5f, {kTargetWidth, 100.f}, {0.f, -10.f}));
    GameObject* casting = engine::ui::MakeChild(root, "UICastingBar", {kCastWidth, 56.f}, {0.f, -170.f});
    BuildCastingBar(*casting);
}

void BuildCastingBar(GameObject& root) {
    // A root that already has a RectTransform keeps its placement, which is how BuildCombatBars
    // decides where the bar goes.
    if (RectTransform::Of(root) == nullptr) {
        engine::ui::PlaceRect(root, {kCastWidth, 56.f});
    }
    engine::ui::AddImage(root,
                         Color(palette::kPanelDeep.r, palette::kPanelDeep.g, palette::kPanelDeep.b, 0.85f));
    auto* bar = root.AddComponent<UICastingBar>();
    // Positions run from the root's centre. The name is 210 wide around -45 and spans -150 to 60;
    // the time is 90 wide around 105 and spans 60 to 150. The two meet without overlapping and
    // leave 10 free at either end.
    bar->_txtSkillName =
        Label(root, "txtSkillName", {kCastWidth - 110.f, 22.f}, {-45.f, 13.f}, 17.f, TextAnchor::MiddleLeft);
    bar->_txtCastTime = Label(root, "txtCastTime", {90.f, 22.f}, {kCastWidth / 2.f - 55.f, 13.f}, 16.f,
                              TextAnchor::MiddleRight);
    bar->_imgFill = Bar(root, "Cast", {kCastWidth - 20.f, 14.f}, {0.f, -12.f}, palette::kGoldLight);
    // Starts empty, so no full gauge shows before a cast has set the amount.
    bar->_imgFill->SetFillAmount(0.f);
}

void BuildStateBar(GameObject& root) {
    if (RectTransform::Of(root) == nullptr) {
        engine::ui::PlaceRect(root, {kStateWidth, 100.f});
    }
    engine::ui::AddImage(root,
                         Color(palette::kPanelDeep.r, palette::kPanelDeep.g, palette::kPanelDeep.b, 0.85f));
    auto* bar = root.AddComponent<UIStateBar>();
    // Half the width, 210, turns distances from the left or right edge into offsets from the
    // centre: -half + 30 puts the 40 wide level box from -200 to -160, 10 inside the left edge.
    const float half = kStateWidth / 2.f;

    GameObject* level = engine::ui::MakeChild(root, "Level", {40.f, 26.f}, {-half + 30.f, 34.f});
    engine::ui::AddImage(*level, palette::kGoldDark);
    bar->_txtLevel = Label(*level, "txtLevel", {40.f, 26.f}, {}, 18.f);
    bar->_txtCharacterName =
        Label(root, "txtCharacterName", {220.f, 26.f}, {-half + 170.f, 34.f}, 20.f, TextAnchor::MiddleLeft);

    // The order is what an index into this list means: clean, curse, poison. Entry 0 is also the
    // starting look set below.
    bar->_hpSprites = {Flat("state_hp_clean", Color::FromBytes(196, 52, 44)),
                       Flat("state_hp_curse", Color::FromBytes(140, 70, 190)),
                       Flat("state_hp_poison", Color::FromBytes(70, 170, 60))};
    // The tint is white so that the colour comes from the sprite alone; a coloured tint would mix
    // with each of the state pictures.
    bar->_imgHpFill = Bar(root, "Hp", {kStateWidth - 20.f, 18.f}, {0.f, 10.f}, Color::white());
    bar->_imgHpFill->SetSprite(bar->_hpSprites[0]);
    // Made after the gauge and at the same place, so the numbers draw over the fill.
    bar->_txtHP = Label(root, "txtHP", {200.f, 18.f}, {0.f, 10.f}, 15.f);
    bar->_imgMpFill =
        Bar(root, "Mp", {kStateWidth - 20.f, 14.f}, {0.f, -8.f}, Color::FromBytes(70, 120, 230));
    bar->_txtMp = Label(root, "txtMp", {200.f, 14.f}, {0.f, -8.f}, 13.f);
    bar->_imgExpFill = Bar(root, "Exp", {kStateWidth - 130.f, 10.f}, {-55.f, -23.f}, palette::kGold);
    bar->_txtExp = Label(root, "txtExp", {100.f, 16.f}, {half - 58.f, -23.f}, 14.f, TextAnchor::MiddleRight);
    bar->_txtMapName =
        Label(root, "txtMapName", {240.f, 18.f}, {-half + 130.f, -40.f}, 14.f, TextAnchor::MiddleLeft);
    bar->_txtPosition =
        Label(root, "txtPosition", {100.f, 18.f}, {half - 120.f, -40.f}, 14.f, TextAnchor::MiddleRight);

    // Only one of the two stands at a time: the lock turns gain on, the unlock turns it off.
    bar->_btnExpLock = Small(root, "btnExpLock", "Exp Off", {half - 50.f, 34.f});
    bar->_btnExpUnlock = Small(root, "btnExpUnlock", "Exp On", {half - 50.f, 34.f});
}

void BuildTargetBar(GameObject& root) {
    if (RectTransform::Of(root) == nullptr) {
        engine::ui::PlaceRect(root, {kTargetWidth, 100.f});
    }
    auto* bar = root.AddComponent<UITargetBar>();
    // Names, fill colours and the controller's layouts are matched by index. The order has to
    // agree with kMonsterLayout and kPlayerLayout, and a fourth entry in _targetBarDatas would
    // read past the end of both arrays.
    const char* names[] = {"MonsterBar", "EnemyBar", "PlayerBar"};
    const Color fills[] = {Color::FromBytes(196, 52, 44), Color::FromBytes(214, 70, 40),
                           Color::FromBytes(72, 170, 76)};
    for (std::size_t i = 0; i < bar->_targetBarDatas.size(); ++i) {
        // The layouts all stretch over the same root and so cover one another; each has its own
        // panel, and Parent lets the controller show or hide one as a whole.
        GameObject* layout = engine::ui::MakeStretchedChild(root, names[i]);
        engine::ui::AddImage(
            *layout, Color(palette::kPanelDeep.r, palette::kPanelDeep.g, palette::kPanelDeep.b, 0.85f));
        TargetBarDatas& data = bar->_targetBarDatas[i];
        data.Parent = layout;
        data.TxtLevel = Label(*layout, "txtLevel", {70.f, 24.f}, {-kTargetWidth / 2.f + 45.f, 30.f}, 17.f);
        data.TxtName = Label(*layout, "txtName", {260.f, 24.f}, {10.f, 30.f}, 19.f);
        engine::ui::Image* trail = nullptr;
        data.ImgFill = Bar(*layout, "Health", {kTargetWidth - 20.f, 18.f}, {0.f, 6.f}, fills[i], &trail);
        data.ImgFillFX = trail;
        data.TxtHealth = Label(*layout, "txtHealth", {200.f, 18.f}, {0.f, 6.f}, 14.f);
        const float row = -28.f;
        if (i == UITargetBar::kMonsterLayout) {
            bar->_btnShowDrop = Small(*layout, "btnShowDrop", "Drops", {0.f, row});
            continue;
        }
        // An enemy is only whispered to or looked at; a friendly player can also join or trade.
        const bool friendly = i == UITargetBar::kPlayerLayout;
        // Buttons are 88 wide and 96 apart, which leaves gaps of 8. Four buttons centre on -144,
        // -48, 48 and 144; two centre on -48 and 48, so either row is balanced around the middle.
        const float left = friendly ? -144.f : -48.f;
        // The monster layout has already left the loop pass, so these two lists hold one entry
        // less than there are layouts and are not indexed by layout number.
        bar->_btnWhisper.emplace_back(Small(*layout, "btnWhisper", "Whisper", {left, row}));
        bar->_btnCharacterInfo.emplace_back(Small(*layout, "btnCharacterInfo", "Info", {left + 96.f, row}));
        if (friendly) {
            bar->_btnSendParty = Small(*layout, "btnSendParty", "Party", {48.f, row});
            bar->_btnTrade = Small(*layout, "btnTrade", "Trade", {144.f, row});
        }
    }
}

}  // namespace game
