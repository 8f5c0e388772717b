// One of the account's characters in the seal window: a toggle to choose it
// and the name, green when it may be sealed and red when the server says no.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class UICharacterSealCharacterLine : public engine::Component {
public:
    engine::Handle<engine::ui::Toggle> _toggle;
    engine::Handle<engine::ui::Text> _txtCharacterName;
    int32_t UserID = 0;
    std::string strUserID;
    int32_t bLevel = 0;
    int32_t bClass = 0;

    engine::ui::Toggle* Toggle() const { return _toggle.get(); }

    void SetData(int32_t userId, const std::string& name, int32_t level, int32_t cls, bool disabled);
    // Active, choosable and chosen.
    bool IsChosen() const;
};

}  // namespace game
