/*
 * Builds the character tab by creating labels and buttons at fixed positions and storing their
 * pointers in the panel controller, which is added to the tab first. A small column helper stacks
 * the caption and figure pairs, moving down one step per row. The raise buttons do not go through
 * that helper, so their heights are computed separately and must agree with it. The free points,
 * weight and bottom buttons are placed by hand below the right column and along the bottom.
 */
#include "hud/character/CharacterInfoLayout.h"

#include <string>

#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "hud/character/UICharacterInfoPanelController.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::TextAnchor;

// Serves as both the distance between rows and the height of each label, so neighbouring rows
// touch without overlapping.
constexpr float kRowStep = 34.f;
constexpr float kFont = 19.f;

// One row of a column: the caption on the left, the figure on the right.
class Column {
public:
    // `x` is the middle of the column, while `top` is the centre height of its first row.
    Column(GameObject& parent, float x, float top, float width)
        : parent_(parent), x_(x), y_(top), width_(width) {}
    // Creates both labels at the current height, then moves down, so the order of calls is the
    // order on screen. Only the figure's label is returned; it starts without text and carries
    // `name` itself, while the caption's object gets the suffix.
    engine::ui::Text* Row(const char* name, const std::string& caption) {
        // Captions take the wider part: "Lightning Resist" and "National Points" stay on one line.
        const float captionWidth = width_ * 0.62f;
        // The remainder goes to the figure, so the two labels fill the column exactly. Labels are
        // placed by their centres: for x -165 and width 300 the caption is 186 wide at -222, the
        // figure 114 wide at -72, and they meet at -129.
        const float valueWidth = width_ - captionWidth;
        engine::ui::MakeLabel(parent_, std::string(name) + "Caption", {captionWidth, kRowStep},
                              {x_ - width_ * 0.5f + captionWidth * 0.5f, y_}, kFont,
                              theme::MutedText().Aligned(TextAnchor::MiddleLeft), caption);
        engine::ui::Text* value = engine::ui::MakeLabel(parent_, name, {valueWidth, kRowStep},
                                                        {x_ + width_ * 0.5f - valueWidth * 0.5f, y_}, kFont,
                                                        theme::Text().Aligned(TextAnchor::MiddleRight));
        y_ -= kRowStep;
        return value;
    }
    Vector2 Next() {
        const Vector2 at{x_, y_};
        y_ -= kRowStep;
        return at;
    }
    float x() const { return x_; }
    float width() const { return width_; }

private:
    GameObject& parent_;
    float x_;
    float y_;
    float width_;
};

}  // namespace

void BuildCharacterInfoPanel(GameObject& tab) {
    auto* panel = tab.AddComponent<UICharacterInfoPanelController>();
    Column left(tab, -165.f, 220.f, 300.f);
    panel->_txtName = left.Row("txtName", "Name");
    panel->_txtNation = left.Row("txtNation", "Nation");
    panel->_txtJob = left.Row("txtJob", "Class");
    panel->_txtLevel = left.Row("txtLevel", "Level");
    panel->_txtHitPoint = left.Row("txtHitPoint", "HP");
    panel->_txtManaPoint = left.Row("txtManaPoint", "MP");
    panel->_txtExp = left.Row("txtExp", "Exp");
    panel->_txtNationalPoint = left.Row("txtNationalPoint", "National Points");
    panel->_txtAttack = left.Row("txtAttack", "Attack");
    panel->_txtDefence = left.Row("txtDefence", "Defence");
    panel->_txtMannger = left.Row("txtMannger", "Manner");

    // Starts at the same height as the left column, so the rows of both line up.
    Column right(tab, 150.f, 220.f, 270.f);
    // The position in this list is the index into _txtStats and _btnStatUPs, so reordering the
    // names changes which figure stands beside which caption. The array takes its length from the
    // controller; a larger kStatCount needs a name for each new entry, or the loop would build a
    // string from a null pointer.
    static constexpr const char* kStats[UICharacterInfoPanelController::kStatCount] = {
        "Strength", "Health", "Dexterity", "Magic Power", "Intelligence"};
    for (std::size_t i = 0; i < std::size(kStats); ++i) {
        const std::string name = "txtStat" + std::to_string(i);
        panel->_txtStats[i] = right.Row(name.c_str(), kStats[i]);
    }
    static constexpr const char* kResists[] = {"Flame Resist", "Ice Resist", "Lightning Resist",
                                               "Poison Resist"};
    for (std::size_t i = 0; i < std::size(kResists); ++i) {
        const std::string name = "txtResistance" + std::to_string(i);
        panel->_txtResistances[i] = right.Row(name.c_str(), kResists[i]);
    }

    // The raise buttons stand beside the stats; the panel of free points under the figures.
    const auto small = theme::Button(theme::Action::Main, 20.f);
    for (std::size_t i = 0; i < std::size(kStats); ++i) {
        // Repeats the column's top of 220 and its step, which works because the stats are the
        // first rows of that column; the fifth button lands at 220 - 4 * 34 = 84. Changing the top
        // or putting a row before the stats means changing this too. Across, the buttons centre on
        // 150 + 135 + 24 = 309, leaving 8 units between the column's edge and a button 32 wide.
        const float y = 220.f - static_cast<float>(i) * kRowStep;
        panel->_btnStatUPs[i] =
            engine::ui::MakeButton(tab, "btnStatUp" + std::to_string(i), "+", {32.f, 28.f},
                                   {right.x() + right.width() * 0.5f + 24.f, y}, small);
    }
    // The nine rows above end at -52, so this panel at -120 leaves one row's space free and lines
    // up with the left column's eleventh row. Its two labels are placed relative to the panel and
    // fill its width of 220: the caption from -110 to 40, the number from 40 to 110.
    GameObject* points = engine::ui::MakeChild(tab, "StatsPanel", {220.f, kRowStep}, {150.f, -120.f});
    engine::ui::MakeLabel(*points, "Caption", {150.f, kRowStep}, {-35.f, 0.f}, kFont,
                          theme::MutedText().Aligned(TextAnchor::MiddleLeft), "Free Points");
    panel->_txtStatPoints = engine::ui::MakeLabel(*points, "txtStatPoints", {70.f, kRowStep}, {75.f, 0.f},
                                                  kFont, theme::Text().Aligned(TextAnchor::MiddleRight));
    panel->_statsPanel = points;
    panel->_txtWeight = engine::ui::MakeLabel(tab, "txtWeight", {220.f, kRowStep}, {150.f, -164.f}, kFont,
                                              theme::MutedText().Aligned(TextAnchor::MiddleRight));
    panel->_btnStatReset =
        engine::ui::MakeButton(tab, "btnStatReset", "Reset Stats", {200.f, 40.f}, {150.f, -215.f},
                               theme::Button(theme::Action::Refuse, 18.f));
    panel->_btnSaveStatPanelToggle =
        engine::ui::MakeButton(tab, "btnSaveStatPanelToggle", "Stat Presets", {200.f, 40.f}, {-150.f, -215.f},
                               theme::Button(theme::Action::Normal, 18.f));
}

}  // namespace game
