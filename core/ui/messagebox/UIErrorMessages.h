// The one-line error text that fades in, stays two seconds and fades out (server opcode 85).
#pragma once

#include <string>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace vnet {
class PacketReader;
}

namespace game {

class UIErrorMessages : public Singleton<UIErrorMessages> {
public:
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kHoldSeconds = 2.f;
    static constexpr float kFadeOutSeconds = 0.25f;

    engine::Handle<engine::ui::Text> _txtErrorMessages;
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;

    // Restarts the fade-in from nothing, cancelling a pending fade-out.
    void ShowMessages(const std::string& text);
    // Payload of opcode 85 after the opcode: one string. The reader's errors propagate.
    void ReceivedErrorMessagesPackets(vnet::PacketReader& reader);

protected:
    void InitializeInstance() override {}

private:
    void FadeOutLater();
};

}  // namespace game
