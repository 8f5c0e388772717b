/*
 * Shows a monster on its line and hands that monster to the drop search when the line's toggle
 * goes on.
 */
#include "items/drops/UIDropMonsterLine.h"

#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "items/drops/UIDropSearchController.h"

namespace game {

void UIDropMonsterLine::Awake() {
    engine::Handle<UIDropMonsterLine> self(this);
    if (engine::ui::Toggle* toggle = _toggle.get()) {
        toggle->onValueChanged.AddListener([self](bool on) {
            UIDropMonsterLine* line = self.get();
            UIDropSearchController* search = UIDropSearchController::instance();
            // Switching off is ignored. Data is read when the toggle fires, so a line reused for
            // another page passes on the monster it shows now.
            if (on && line != nullptr && search != nullptr) {
                search->SelectedDropData(line->Data);
            }
        });
    }
}

void UIDropMonsterLine::SetMonsterData(const MonsterDropData& monster) {
    Data = monster;
    if (engine::ui::Text* name = _txtMonsterName.get()) {
        name->SetText(monster.NpcName + " (" + monster.ZoneName + ")");
    }
}

}  // namespace game
