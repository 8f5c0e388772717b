/*
 * Shows which character slots are free for a sealed item and sends the player's choice back.
 * ReceivedPackets stores the item's inventory slot and serial, and RequestUnseal later sends those
 * same two values, so the request concerns the item the window was last opened for. The position
 * of a line in _characterLines ties everything together: it selects the name read from the payload
 * and is the slot number sent to the server.
 */
#include "account/character/seal/UICharacterUnSealController.h"

#include <fmt/format.h>

#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"

namespace game {

void UICharacterUnSealCharacterLine::SetData(const std::string& name) {
    // The toggle is first locked and switched off without raising its change event, so a choice
    // left from an earlier showing does not survive; a free slot is then unlocked.
    engine::ui::Toggle* toggle = _toggle.get();
    if (toggle != nullptr) {
        toggle->SetInteractable(false);
        toggle->SetIsOnWithoutNotify(false);
    }
    const bool free = name.empty();
    if (free && toggle != nullptr) {
        toggle->SetInteractable(true);
    }
    if (engine::ui::Text* text = _txtName.get()) {
        text->SetColor(free ? engine::Color{0.f, 1.f, 0.f, 1.f} : engine::Color{1.f, 0.f, 0.f, 1.f});
        text->SetText(name);
    }
}

void UICharacterUnSealController::InitializeInstance() {
    engine::Handle<UICharacterUnSealController> self(this);
    engine::ui::WireClick(_btnOK, self, &UICharacterUnSealController::RequestUnseal);
    engine::ui::WireClick(_btnCancel, self, &UICharacterUnSealController::Hide);
    NumberLines();
}

void UICharacterUnSealController::NumberLines() {
    for (std::size_t i = 0; i < _characterLines.size(); ++i) {
        // An unset line leaves a gap in the numbers instead of moving the later lines up, which
        // keeps them matched to the order of names in the payload.
        if (auto* line = _characterLines[i].get()) {
            line->SlotIndex = static_cast<int32_t>(i);
        }
    }
}

void UICharacterUnSealController::Hide() {
    gameObject().SetActive(false);
}

void UICharacterUnSealController::ReceivedPackets(vnet::PacketReader& reader) {
    // Everything first: a cut-off payload leaves the window and its stored item as they were.
    const uint8_t invSlot = reader.ReadByte();
    const uint64_t serial = reader.ReadULong();
    std::vector<std::string> names;
    names.reserve(_characterLines.size());
    // The payload has no name count: exactly one string is read for each configured line, even an
    // unset one, so the list's length must match what the server writes.
    for (std::size_t i = 0; i < _characterLines.size(); ++i) {
        names.push_back(reader.ReadString());
    }
    InvSlotIndex = invSlot;
    Serial = serial;
    for (std::size_t i = 0; i < _characterLines.size(); ++i) {
        if (auto* line = _characterLines[i].get()) {
            line->SetData(names[i]);
        }
    }
    gameObject().SetActive(true);
}

void UICharacterUnSealController::RequestUnseal() {
    for (const auto& handle : _characterLines) {
        const UICharacterUnSealCharacterLine* line = handle.get();
        engine::ui::Toggle* toggle = line != nullptr ? line->_toggle.get() : nullptr;
        // A taken slot is never a choice, even with its toggle left on.
        if (toggle == nullptr || !toggle->isOn() || !toggle->interactable()) {
            continue;
        }
        // The slot number travels as one byte, so only 0 to 255 may pass. A line that was never
        // numbered still holds -1 and is skipped.
        if (line->SlotIndex < 0 || line->SlotIndex > std::numeric_limits<uint8_t>::max()) {
            engine::Log::Warning(
                fmt::format("Unseal slot line without a slot number ({0})", line->SlotIndex));
            continue;
        }
        // One request per confirmation: the item can become only one character.
        vnet::PacketWriter writer(vnet::Packets::CHARACTER_SEAL);
        writer.WriteInt(static_cast<int32_t>(vnet::CHARACTER_SEAL_OPCODES::UNSEAL));
        // The server reads these by position: slot of the item, its serial, then the target
        // character slot.
        writer.WriteByte(InvSlotIndex);
        writer.WriteULong(Serial);
        writer.WriteByte(static_cast<uint8_t>(line->SlotIndex));
        GameClientController::Send(writer);
        toggle->SetIsOnWithoutNotify(false);
        Hide();
        return;
    }
}

}  // namespace game
