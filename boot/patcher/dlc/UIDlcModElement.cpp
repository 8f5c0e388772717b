/*
 * Builds the template object for one library row and later fills such a row with its pack.
 * BuildDlcModElement stores the new controls in the row component, and SetDLCData writes to those
 * that are present.
 */
#include "boot/patcher/dlc/UIDlcModElement.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"

namespace game {

void UIDlcModElement::SetDLCData(std::shared_ptr<DLCModMain> main, const DLCModData& data) {
    // The library is shared but the pack is a copy, so a change of state must be made both in Data
    // and in the library entry with the same file name.
    DLCMain = std::move(main);
    Data = data;
    if (_toggleActive)
        _toggleActive->SetIsOnWithoutNotify(data.IsActive);
    if (_txtModName)
        _txtModName->SetText(data.ModName);
}

void BuildDlcModElement(engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>();
    auto* name = engine::GameObject::Create("txtModName", &root);
    name->AddComponent<engine::ui::RectTransform>();
    auto* toggle = engine::GameObject::Create("toggleActive", &root);
    toggle->AddComponent<engine::ui::RectTransform>();
    auto* remove = engine::GameObject::Create("btnDelete", &root);
    remove->AddComponent<engine::ui::RectTransform>();
    auto* row = root.AddComponent<UIDlcModElement>();
    row->_txtModName = name->AddComponent<engine::ui::Text>();
    row->_toggleActive = toggle->AddComponent<engine::ui::Toggle>();
    row->_btnDelete = remove->AddComponent<engine::ui::Button>();
}

}  // namespace game
