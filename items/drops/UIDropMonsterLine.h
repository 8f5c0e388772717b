// One monster of the drop search's list: its name and zone on a toggle that shows its drops.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "items/drops/DropTables.h"

namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class UIDropMonsterLine : public engine::Component {
public:
    engine::Handle<engine::ui::Toggle> _toggle;
    engine::Handle<engine::ui::Text> _txtMonsterName;
    MonsterDropData Data;

    void SetMonsterData(const MonsterDropData& monster);

protected:
    void Awake() override;
};

}  // namespace game
