// The open private conversation: the partner's name, its messages (own and
// the partner's lines), an input line and the partner's block toggle.
#pragma once

#include <deque>
#include <string>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Templates.h"
#include "social/pm/UIPrivateMessageHeader.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class UIPrivateMessageContentController : public Singleton<UIPrivateMessageContentController> {
public:
    // Own lines are cut to this many UTF-16 units, so a pasted wall of text cannot break the message.
    static constexpr std::size_t kMaxMessageUnits = 150;

    // Set by the layout builder. The two line templates build a text line (own or partner's) under
    // the content.
    engine::Handle<engine::ui::Text> _txtName;
    engine::Handle<engine::ui::InputField> _inpMsg;
    engine::Handle<engine::ui::Button> _btnRemove;
    engine::Handle<engine::ui::Button> _btnMinimize;
    engine::Handle<engine::ui::Toggle> _toggleBlock;
    engine::Handle<engine::ui::RectTransform> _contentRectTransform;
    engine::TemplateBuilder _txtSelfMsg;
    engine::TemplateBuilder _txtOtherMsg;

    engine::Handle<UIPrivateMessageHeader> CurrentHeader;
    // At most a conversation's worth of lines: the oldest goes when a new one comes.
    std::deque<engine::Handle<engine::GameObject>> messageLines;

    void ShowContent(UIPrivateMessageHeader* header);
    void AddMessage(const std::string& text, bool isSelf);
    // By value: the input's own text, which the call empties, may be what is passed.
    void OnMessageEndEdit(std::string typed);
    void ClearLines();

protected:
    void InitializeInstance() override;
};

}  // namespace game
