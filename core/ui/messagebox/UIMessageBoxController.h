// The shared message box service: every screen (and both servers, opcode 15000) opens boxes
// through it. Each box is an independent object under the main canvas that removes itself.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/singleton/Singleton.h"
#include "core/ui/messagebox/MessageBoxType.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Handle.h"
#include "engine/Templates.h"

namespace vnet {
class PacketReader;
}

namespace game {

class UIMessageBoxController : public Singleton<UIMessageBoxController> {
public:
    // The box template (the layout builder by default) and the canvas boxes are created under.
    engine::TemplateBuilder _prefab;
    engine::Handle<engine::GameObject> _mainCanvas;

    // The service, or a fresh one (its own overlay canvas) when the scenes hold none.
    static UIMessageBoxController& Instance();

    // Creates and shows a box; an empty id becomes a new GUID. Null (logged) only when the
    // template makes no box.
    UIMessageBox* CreateMessageBox(const std::string& title, const std::string& message, MessageBoxType type,
                                   std::string id = "", bool sendResult = false);
    // CreateMessageBox(title, message, type, "", false) on the service.
    static UIMessageBox* Show(const std::string& title, const std::string& message, MessageBoxType type);

    // The server box (opcode 15000): title, message, type; its buttons only close it.
    // Throws the reader's errors on a short payload; nothing is created then.
    UIMessageBox* ReceivedMessageBoxPacket(vnet::PacketReader& reader);

    // Nothing is sent or stored for a box's result.
    void SendToMessageBoxResult(const std::string& id, std::uint8_t result);
    void OnDestroyedMessageBox(UIMessageBox& box);

    // A new random GUID as 32 lower-case hex digits in groups 8-4-4-4-12.
    static std::string NewGuid();

protected:
    void InitializeInstance() override {}

private:
    std::unordered_map<std::string, engine::Handle<UIMessageBox>> openBoxes;
};

}  // namespace game
