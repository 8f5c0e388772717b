// One line of the chat bar: the text as written, the sender it came from and
// a small action panel (whisper, party invitation, PM block) that a press on
// another player's line opens.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/events/EventHandlers.h"
#include "net/SubOpcodes.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class UIChatBarLineElement : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    static constexpr const char* kBlockTitle = "PM Block";
    static constexpr const char* kBlockQuestion = "Do you want to PM Block\n<color=yellow>";

    // Set by the layout builder.
    engine::Handle<engine::ui::Text> _txt;
    engine::Handle<engine::ui::Text> _txtCharacterName;
    engine::Handle<engine::GameObject> _actionPanel;
    engine::Handle<engine::ui::Button> _btnWhisper;
    engine::Handle<engine::ui::Button> _btnSendParty;
    engine::Handle<engine::ui::Button> _btnPmBlock;
    engine::Handle<engine::ui::Button> _btnClose;

    std::string SenderName;
    int32_t SenderSocketID = -1;
    vnet::ChatNormalOpcodes Opcodes = vnet::ChatNormalOpcodes::AllChat;

    engine::ui::Text* Text() const { return _txt.get(); }
    engine::ui::Text* CharacterName() const { return _txtCharacterName.get(); }
    void HideActionPanel();

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void Awake() override;
    // A line shown again starts with its action panel closed.
    void OnEnable() override { HideActionPanel(); }

private:
    void Bind(engine::ui::Button* button, void (UIChatBarLineElement::*action)());
    void Whisper();
    void SendParty();
    void PmBlock();
};

}  // namespace game
