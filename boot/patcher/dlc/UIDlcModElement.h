// One row of the content-pack library: the pack's name, its on/off toggle and
// a delete button. The panel wires the controls when it creates the row.
#pragma once

#include <memory>

#include "boot/patcher/dlc/DLCModMain.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class UIDlcModElement : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _txtModName;
    engine::Handle<engine::ui::Toggle> _toggleActive;
    engine::Handle<engine::ui::Button> _btnDelete;

    // The pack this row shows and the library it belongs to (shared with the panel).
    DLCModData Data;
    std::shared_ptr<DLCModMain> DLCMain;

    // Sets the toggle to the pack's state without raising its change event, and the name text.
    void SetDLCData(std::shared_ptr<DLCModMain> main, const DLCModData& data);
};

// The row template: a name text, a toggle and a delete button.
void BuildDlcModElement(engine::GameObject& root);

}  // namespace game
