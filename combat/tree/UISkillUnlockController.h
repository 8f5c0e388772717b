// The unlock window: what the server asks for unlocking a skill (REQ_UNLOCK's answer), one row per
// required item, with the buttons that confirm the unlock (UNLOCK_DATA) or drop it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "net/PacketReader.h"

namespace game {

class UISkillUnlockItemBase;

class UISkillUnlockController : public Singleton<UISkillUnlockController> {
public:
    // Makes one hidden row under the parent (the row template of the layout).
    std::function<UISkillUnlockItemBase*(engine::GameObject& parent)> _rowTemplate;
    engine::Handle<engine::GameObject> _rowsParent;
    engine::Handle<engine::GameObject> _needItems;
    engine::Handle<engine::GameObject> _unlockPanel;
    std::vector<engine::Handle<UISkillUnlockItemBase>> _itemRows;
    engine::Handle<engine::ui::Button> _btnUnlock;
    engine::Handle<engine::ui::Button> _btnCancel;
    engine::Handle<engine::ui::Image> _imgSkill;
    engine::Handle<engine::ui::Text> _txtSkillName;
    int32_t UnlockSkillID = 0;
    int32_t UnlockID = 0;

    // Reads the rest of REQ_UNLOCK's answer (skill id, unlock id, the items) and shows the window.
    void ReceivedUnlockSkillDatas(vnet::PacketReader& reader);
    void SendUnlock();
    void Hide();

protected:
    void InitializeInstance() override;
};

}  // namespace game
