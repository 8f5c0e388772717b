// The party panel's layout on the left of the game screen: a framed list of
// eight member rows (class icon, name, HP and MP bars), the leader's actions
// beside a selected row, the kill count and the team badge in the title row,
// and the leave button at the foot. Its pictures (bar looks, class icons,
// badges) are drawn by code.
#include <string>
#include <vector>

#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/widgets/UIMoveRectTransform.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "social/SocialLayouts.h"
#include "social/party/UIPartyController.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::SpritePtr;
using engine::ui::TextAnchor;

// Rows follow each other at kRowHeight plus a gap of 4, so every 62 units. BuildRow and
// BuildPartyPanel both work with that step and must keep the same gap, or the window no longer
// fits its rows.
constexpr float kWidth = 300.f;
constexpr float kRowHeight = 58.f;
constexpr float kTop = 56.f;

// A bar picture: the colour, lighter at the top edge and darker at the bottom.
SpritePtr BarSprite(const std::string& name, Color color) {
    constexpr int kHeight = 8;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kHeight; ++y) {
        // The factor falls evenly from 1.25 in the first pixel row to 0.75 in the last. A channel
        // of 0.5 becomes 159 at y = 0 and 95 at y = 7.
        const float shade = 1.25f - 0.5f * static_cast<float>(y) / (kHeight - 1);
        for (int x = 0; x < 2; ++x) {
            for (float c : {color.r, color.g, color.b}) {
                // The cap is needed because the factor exceeds 1: a full channel would give 318 in
                // the first row, too much for a byte.
                rgba.push_back(static_cast<std::uint8_t>(std::min(255.f, c * shade * 255.f)));
            }
            rgba.push_back(255);
        }
    }
    return engine::ui::Sprite::FromPixels(name, 2, kHeight, std::move(rgba));
}

// A class icon: a disc of the class's colour on a clear square, rimmed in the nation's colour.
SpritePtr ClassSprite(const std::string& name, Color fill, Color rim) {
    constexpr int kSize = 16;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // 7.5 is the middle of pixels 0 to 15, so the disc is symmetric. Distances stay
            // squared, which saves the root: at y = 7, x = 3 gives 20.5 and is filled, x = 2 gives
            // 30.5 and belongs to the rim. A corner gives 112.5 and stays clear.
            const float dx = static_cast<float>(x) - 7.5f;
            const float dy = static_cast<float>(y) - 7.5f;
            const float d = dx * dx + dy * dy;
            const Color c = d < 30.f ? fill : (d < 60.f ? rim : Color{0.f, 0.f, 0.f, 0.f});
            for (float v : {c.r, c.g, c.b, c.a}) {
                // There is no cap here, so the colours passed in must keep their channels between
                // 0 and 1.
                rgba.push_back(static_cast<std::uint8_t>(v * 255.f));
            }
        }
    }
    return engine::ui::Sprite::FromPixels(name, kSize, kSize, std::move(rgba));
}

// Both nations share the fill colours and differ in the rim. The order of fills fixes the index of
// each class picture, so a new colour must not be put in between.
std::vector<SpritePtr> ClassSprites(const std::string& nation, Color rim) {
    // Warrior, rogue, magician, priest.
    const Color fills[] = {Color::FromBytes(196, 72, 52), Color::FromBytes(88, 170, 84),
                           Color::FromBytes(84, 124, 220), Color::FromBytes(232, 214, 120)};
    std::vector<SpritePtr> sprites;
    for (std::size_t i = 0; i < std::size(fills); ++i) {
        sprites.push_back(ClassSprite(nation + "_class" + std::to_string(i + 1), fills[i], rim));
    }
    return sprites;
}

// Builds a frame with a fill inset by 2 on each side and returns the fill's image, the part that
// callers keep. A frame 12 high leaves a fill of 8, one 8 high a fill of 4.
engine::ui::Image* Gauge(GameObject& row, const char* name, Vector2 size, Vector2 at, Color tint) {
    GameObject* frame = engine::ui::MakeChild(row, name, size, at);
    theme::AddGauge(*frame);
    GameObject* fill = engine::ui::MakeStretchedChild(*frame, "Fill");
    RectTransform::Of(*fill)->SetOffsetMin({2.f, 2.f});
    RectTransform::Of(*fill)->SetOffsetMax({-2.f, -2.f});
    engine::ui::Image* image = theme::AddGaugeFill(*fill, tint);
    image->SetRaycastTarget(false);
    return image;
}

using sociallayout::SmallButton;

void BuildRow(GameObject& panel, UIPartyController& party, int index, const std::vector<SpritePtr>& nation1,
              const std::vector<SpritePtr>& nation2) {
    GameObject* object =
        engine::ui::MakeChild(panel, "Row" + std::to_string(index), {kWidth - 16.f, kRowHeight});
    auto* rect = RectTransform::Of(*object);
    rect->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rect->SetPivot({0.5f, 1.f});
    // Measured down from the panel's top edge: row 3 sits at -56 - 3 * 62 = -242.
    rect->SetAnchoredPosition({0.f, -kTop - static_cast<float>(index) * (kRowHeight + 4.f)});
    auto* row = object->AddComponent<UIPartyElement>();
    row->_toggle = engine::ui::AddToggle(*object, "", theme::Tab());
    row->_classSpritesNation1 = nation1;
    row->_classSpritesNation2 = nation2;

    // The icon spans -136 to -100 from the row's centre, inside the row's left edge at -142. The
    // name and both bars share x = 22 and width 200, so they start at -78 and line up.
    GameObject* job = engine::ui::MakeChild(*object, "imgJob", {36.f, 36.f}, {-kWidth / 2.f + 32.f, 0.f});
    row->_imgJob = engine::ui::AddImage(*job, Color::white());
    row->_imgJob->SetRaycastTarget(false);
    engine::ui::TextStyle nameStyle = theme::Text().Aligned(TextAnchor::MiddleLeft);
    nameStyle.raycastTarget = false;
    row->_txtName = engine::ui::MakeLabel(*object, "txtName", {200.f, 22.f}, {22.f, 14.f}, 18.f, nameStyle);
    // Names come from other players: shown as typed, never read as markup.
    row->_txtName->SetSupportRichText(false);
    // A white tint leaves the bar picture's own colours as they are; the mana bar gets its blue
    // from the tint instead.
    row->_imgHpFill = Gauge(*object, "Hp", {200.f, 12.f}, {22.f, -6.f}, Color::white());
    row->_imgManaFill = Gauge(*object, "Mp", {200.f, 8.f}, {22.f, -19.f}, Color::FromBytes(70, 120, 230));
    GameObject* voice =
        engine::ui::MakeChild(*object, "voiceIcon", {14.f, 14.f}, {kWidth / 2.f - 22.f, 14.f});
    row->_voiceIcon = engine::ui::AddImage(*voice, palette::kGoldLight);
    voice->SetActive(false);

    // The leader's actions stand beside the row, outside the panel.
    GameObject* actions = engine::ui::MakeChild(*object, "ActionPanel", {96.f, 40.f});
    auto* actionsRect = RectTransform::Of(*actions);
    // Anchored to the row's right edge with the pivot on its own left edge. The row ends at 142
    // from the centre and the panel at 150, so an offset of 12 puts the actions at 154, just
    // outside.
    actionsRect->SetAnchors({1.f, 0.5f}, {1.f, 0.5f});
    actionsRect->SetPivot({0.f, 0.5f});
    actionsRect->SetAnchoredPosition({12.f, 0.f});
    row->_actionPanel = actions;
    row->_btnActions = SmallButton(*actions, "btnActions", "Actions", {96.f, 36.f}, {0.f, 0.f});
    GameObject* inlinePanel = engine::ui::MakeChild(*actions, "ActionPanelInline", {150.f, 84.f});
    auto* inlineRect = RectTransform::Of(*inlinePanel);
    inlineRect->SetAnchors({1.f, 0.5f}, {1.f, 0.5f});
    inlineRect->SetPivot({0.f, 0.5f});
    inlineRect->SetAnchoredPosition({6.f, 0.f});
    engine::ui::AddImage(*inlinePanel, palette::kPanelDeep);
    row->_actionPanelInline = inlinePanel;
    // Two buttons 36 high at +20 and -20 leave 4 between them and 4 to the edges of the 84 high
    // box.
    row->_btnMakeLeader =
        SmallButton(*inlinePanel, "btnMakeLeader", "Make Leader", {140.f, 36.f}, {0.f, 20.f});
    row->_btnKickout =
        SmallButton(*inlinePanel, "btnKickout", "Kick", {140.f, 36.f}, {0.f, -20.f}, theme::Action::Refuse);
    // The three are switched off separately, so showing a row does not bring up its actions, and
    // showing the actions does not open the inline box.
    inlinePanel->SetActive(false);
    actions->SetActive(false);
    object->SetActive(false);
    // Rows are added in index order, so a position in _elements matches the place on screen.
    party._elements.emplace_back(row);
}

}  // namespace

void BuildPartyPanel(GameObject& root) {
    // Eight rows would take 56 + 8 * 62 = 552, with the footer added below them.
    const float height = kTop + static_cast<float>(UIPartyController::kRows) * (kRowHeight + 4.f) +
                         UIPartyController::kFooterHeight;
    auto* party = root.AddComponent<UIPartyController>();
    sociallayout::FramedWindow(root, {kWidth, height}, "Party");
    party->_rectTransform = RectTransform::Of(root);
    party->_canvasGroup = root.AddComponent<engine::ui::CanvasGroup>();
    auto* mover = root.AddComponent<UIMoveRectTransform>();
    mover->_moveRectTransform = RectTransform::Of(root);
    party->_moverectTransform = mover;
    party->_hpSprites = {BarSprite("party_hp_clean", Color::FromBytes(196, 52, 44)),
                         BarSprite("party_hp_curse", Color::FromBytes(140, 70, 190)),
                         BarSprite("party_hp_poison", Color::FromBytes(70, 170, 60))};

    engine::ui::TextStyle killStyle = theme::Text().Aligned(TextAnchor::MiddleRight);
    killStyle.raycastTarget = false;
    party->_txtPartyKill =
        engine::ui::MakeLabel(root, "txtPartyKill", {90.f, 30.f}, {0.f, 0.f}, 18.f, killStyle, "Kill:0");
    auto* killRect = RectTransform::Of(party->_txtPartyKill->gameObject());
    // Anchored to the top right corner. The label ends 52 from the right edge, clear of the team
    // badge, which covers 10 to 44. Both are centred 24 below the top: 9 + 15 and 7 + 17.
    killRect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    killRect->SetPivot({1.f, 1.f});
    killRect->SetAnchoredPosition({-52.f, -9.f});

    GameObject* team = engine::ui::MakeChild(root, "Team", {34.f, 34.f});
    auto* teamRect = RectTransform::Of(*team);
    teamRect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    teamRect->SetPivot({1.f, 1.f});
    teamRect->SetAnchoredPosition({-10.f, -7.f});
    engine::ui::AddImage(*team, palette::kGold);
    const Color badges[] = {Color::FromBytes(200, 60, 56), Color::FromBytes(64, 110, 210)};
    // The badges array has two colours, so _teamImages must not hold more than two entries. Both
    // badges lie on the same spot, 28 wide in a gold square of 34, which leaves a border of 3.
    for (std::size_t i = 0; i < party->_teamImages.size(); ++i) {
        GameObject* badge = engine::ui::MakeChild(*team, "Team" + std::to_string(i + 1), {28.f, 28.f});
        party->_teamImages[i] = engine::ui::AddImage(*badge, badges[i]);
        badge->SetActive(false);
    }
    party->_teamParent = team;
    team->SetActive(false);

    // The pictures are made once per nation and handed to the rows, not drawn again for each row.
    const auto nation1 = ClassSprites("nation1", palette::kGold);
    const auto nation2 = ClassSprites("nation2", Color::FromBytes(150, 170, 200));
    for (int i = 0; i < static_cast<int>(UIPartyController::kRows); ++i) {
        BuildRow(root, *party, i, nation1, nation2);
    }

    party->_btnLeaveParty =
        SmallButton(root, "btnLeaveParty", "Leave Party", {160.f, 38.f}, {0.f, 0.f}, theme::Action::Refuse);
    // Anchored to the foot so that it stays there whatever the window's height. With its 38 and
    // the offset of 10 it reaches 48 up, which kFooterHeight has to leave room for.
    auto* leaveRect = RectTransform::Of(party->_btnLeaveParty->gameObject());
    leaveRect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    leaveRect->SetPivot({0.5f, 0.f});
    leaveRect->SetAnchoredPosition({0.f, 10.f});
}

}  // namespace game
