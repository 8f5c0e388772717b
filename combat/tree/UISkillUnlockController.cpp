/*
 * Shows what unlocking a skill costs and sends the player's confirmation. The server's answer
 * fills the window, and the skill and unlock ids kept from it are the ones SendUnlock sends back,
 * so the answer has to arrive before the button means anything. Hiding the window keeps those ids
 * and the rows until the next answer replaces them.
 */
#include "combat/tree/UISkillUnlockController.h"

#include "combat/skills/SkillController.h"
#include "combat/tree/UISkillUnlockItemBase.h"
#include "engine/ui/LayoutKit.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"

namespace game {

void UISkillUnlockController::InitializeInstance() {
    engine::Handle<UISkillUnlockController> self(this);
    engine::ui::WireClick(_btnUnlock, self, &UISkillUnlockController::SendUnlock);
    engine::ui::WireClick(_btnCancel, self, &UISkillUnlockController::Hide);
    // Starts hidden; only an answer from the server shows it.
    gameObject().SetActive(false);
}

void UISkillUnlockController::ReceivedUnlockSkillDatas(vnet::PacketReader& reader) {
    const int32_t skillId = reader.ReadInt();
    const int32_t unlockId = reader.ReadInt();
    const int count = reader.ReadByte();
    std::vector<std::pair<int32_t, int32_t>> items;
    for (int i = 0; i < count; ++i) {
        // Read in its own statement because C++ leaves the order of evaluating arguments open, and
        // the id comes before the count in the message.
        const int32_t itemId = reader.ReadInt();
        items.emplace_back(itemId, reader.ReadInt());
    }
    // Read whole before anything changes, so a cut answer leaves the last window as it was.
    for (const auto& row : _itemRows) {
        if (UISkillUnlockItemBase* r = row.get()) {
            engine::Destroy(&r->gameObject());
        }
    }
    _itemRows.clear();
    UnlockSkillID = skillId;
    UnlockID = unlockId;
    engine::GameObject* parent = _rowsParent.get();
    // Without a parent or a template no item rows are made, yet the window still opens with the
    // skill's icon and name.
    if (parent != nullptr && _rowTemplate) {
        for (const auto& [itemId, itemCount] : items) {
            if (UISkillUnlockItemBase* row = _rowTemplate(*parent)) {
                row->gameObject().SetActive(true);
                row->SetItemData(itemId, itemCount);
                _itemRows.emplace_back(row);
            }
        }
    }
    if (engine::GameObject* needs = _needItems.get()) {
        needs->SetAsFirstSibling();
    }
    if (engine::GameObject* panel = _unlockPanel.get()) {
        panel->SetAsLastSibling();
    }
    const SkillController* skills = SkillController::instanceSafely();
    // An unknown skill clears the icon and name, so nothing remains from the last one shown.
    const SkillData* skill = skills != nullptr ? skills->GetSkill(UnlockSkillID) : nullptr;
    if (engine::ui::Image* icon = _imgSkill.get()) {
        icon->SetSprite(skill != nullptr ? skill->Icon : nullptr);
    }
    if (engine::ui::Text* name = _txtSkillName.get()) {
        name->SetText(skill != nullptr ? skill->Name : "");
    }
    gameObject().SetActive(true);
}

void UISkillUnlockController::SendUnlock() {
    GameSend::Send(vnet::Packets::UNLOCKED_SKILLS,
                   static_cast<int32_t>(vnet::UNLOCKED_SKILLS_OPCODES::UNLOCK_DATA), UnlockSkillID, UnlockID);
    // Closes without waiting for the result, which reaches the skill tree as its own message.
    Hide();
}

void UISkillUnlockController::Hide() {
    gameObject().SetActive(false);
}

}  // namespace game
