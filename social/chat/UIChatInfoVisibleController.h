// The show and hide buttons of the chat bar and of the information bar; the
// player's choice is stored on the device and applied each time they show.
#pragma once

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace game {

class UIChatInfoVisibleController : public Singleton<UIChatInfoVisibleController> {
public:
    static constexpr const char* kChatVisibleKey = "ChatVisible";
    static constexpr const char* kInfoVisibleKey = "InfoVisible";

    // Set by the layout builder.
    engine::Handle<engine::ui::Button> _btnShowChat;
    engine::Handle<engine::ui::Button> _btnHideChat;
    engine::Handle<engine::ui::Button> _btnShowInfo;
    engine::Handle<engine::ui::Button> _btnHideInfo;
    engine::Handle<engine::GameObject> _chatBar;
    engine::Handle<engine::GameObject> _infoBar;

    void SetChatVisible(bool visible);
    void SetInfoVisible(bool visible);

protected:
    void InitializeInstance() override;
    void OnEnable() override;
};

}  // namespace game
