/*
 * Builds the two hidden preset panels under one stretched holder and fills in the handles of the
 * controller and its lines. Panel makes the frame with its close button, and Line makes one row of
 * text and buttons; both kinds of preset share these, and only the component added to the row
 * differs.
 */
#include "combat/presets/PresetsLayout.h"

#include <string>

#include "combat/presets/UISkillStatSaveController.h"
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

using engine::GameObject;
using engine::Vector2;
using engine::ui::TextAnchor;

constexpr Vector2 kPanel{700.f, 470.f};
constexpr float kLineHeight = 88.f;

// Pointers to the pieces of one row, so the caller can pass them to whichever line component it
// adds.
struct LineParts {
    GameObject* line = nullptr;
    engine::ui::Text* text = nullptr;
    engine::ui::Button* save = nullptr;
    engine::ui::Button* activate = nullptr;
};

LineParts Line(GameObject& panel, int index) {
    LineParts parts;
    // Rows go down from the top in steps of 88 + 8 = 96: with a panel height of 470, indexes 0 to
    // 3 land at y = 145, 49, -47 and -143. A fifth row would come to -239, beyond the panel's half
    // height of 235.
    const float y = kPanel.y / 2.f - 90.f - static_cast<float>(index) * (kLineHeight + 8.f);
    parts.line = engine::ui::MakeChild(panel, "Line" + std::to_string(index + 1),
                                       {kPanel.x - 40.f, kLineHeight}, {0.f, y});
    engine::ui::AddImage(*parts.line, palette::kPanelDeep)->SetRaycastTarget(false);
    engine::ui::TextStyle style = theme::Text().Aligned(TextAnchor::MiddleLeft);
    style.raycastTarget = false;
    parts.text = engine::ui::MakeLabel(*parts.line, "Text", {400.f, kLineHeight - 8.f}, {-110.f, 0.f}, 17.f,
                                       style, "- Empty -");
    parts.text->SetSupportRichText(false);
    parts.save = engine::ui::MakeButton(*parts.line, "btnSave", "Save", {110.f, 44.f}, {150.f, 0.f},
                                        theme::Button(theme::Action::Normal, 18.f));
    parts.activate = engine::ui::MakeButton(*parts.line, "btnActivate", "Activate", {110.f, 44.f},
                                            {266.f, 0.f}, theme::Button(theme::Action::Main, 18.f));
    return parts;
}

// The close button is handed back through the handle parameter, because the controller attaches
// the click action itself.
GameObject* Panel(GameObject& root, const char* name, const char* title,
                  engine::Handle<engine::ui::Button>& close) {
    GameObject* panel =
        engine::ui::MakePanel(root, name, kPanel, {-200.f, 0.f}, theme::Panel(), std::string(title));
    close = engine::ui::MakeButton(*panel, "btnClose", "X", {44.f, 40.f},
                                   {kPanel.x / 2.f - 28.f, kPanel.y / 2.f - 24.f},
                                   theme::Button(theme::Action::Refuse, 20.f));
    // Starts hidden; the controller's toggle shows it and loads the file at that moment.
    panel->SetActive(false);
    return panel;
}

}  // namespace

void BuildSkillStatSave(GameObject& interfaceRoot) {
    GameObject* holder = engine::ui::MakeStretchedChild(interfaceRoot, "UISkillStatSave");
    auto* presets = holder->AddComponent<UISkillStatSaveController>();
    GameObject* stats = Panel(*holder, "StatSavePanel", "Stat Presets", presets->_btnCloseStatPanel);
    GameObject* skills =
        Panel(*holder, "SkillPointBarSavePanel", "Skill Presets", presets->_btnCloseSkillPanel);
    presets->_statSavePanel = stats;
    presets->_skillPointBarSavePanel = skills;
    // The order of adding matters: the position in _stats or _skillPoints is also the record's
    // position in the preset file, so row i shows record i. The row count must stay within
    // kMaxElements, or the reader would refuse the files these rows write.
    for (int i = 0; i < kPresetLines; ++i) {
        LineParts s = Line(*stats, i);
        auto* statLine = s.line->AddComponent<UIStatSaveLine>();
        statLine->_txtStatPoins = s.text;
        statLine->_btnSave = s.save;
        statLine->_btnActivate = s.activate;
        presets->_stats.emplace_back(statLine);

        LineParts k = Line(*skills, i);
        auto* skillLine = k.line->AddComponent<UISkillSaveLine>();
        skillLine->_txtSkillPoints = k.text;
        skillLine->_btnSave = k.save;
        skillLine->_btnActivate = k.activate;
        presets->_skillPoints.emplace_back(skillLine);
    }
}

}  // namespace game
