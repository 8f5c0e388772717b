// Turns a sealed-character item back into a character: the server names what
// stands in each character slot, the player picks a free one and confirms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"

namespace engine::ui {
class Button;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class UICharacterUnSealCharacterLine : public engine::Component {
public:
    engine::Handle<engine::ui::Toggle> _toggle;
    engine::Handle<engine::ui::Text> _txtName;
    int32_t SlotIndex = -1;

    engine::ui::Toggle* Toggle() const { return _toggle.get(); }

    // An empty name is a free slot: choosable and green; a taken one is red.
    void SetData(const std::string& name);
};

class UICharacterUnSealController : public Singleton<UICharacterUnSealController> {
public:
    engine::Handle<engine::ui::Button> _btnOK;
    engine::Handle<engine::ui::Button> _btnCancel;
    std::vector<engine::Handle<UICharacterUnSealCharacterLine>> _characterLines;
    uint8_t InvSlotIndex = 0;
    uint64_t Serial = 0;

    // CHARACTER_LIST_FOR_UNSEAL after the sub-opcode; shows the window.
    void ReceivedPackets(vnet::PacketReader& reader);
    // One UNSEAL for the chosen free slot; nothing without one.
    void RequestUnseal();
    void Hide();

protected:
    void InitializeInstance() override;

private:
    void NumberLines();
};

}  // namespace game
