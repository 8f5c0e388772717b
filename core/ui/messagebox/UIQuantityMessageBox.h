// A panel asking for a count within bounds (coins to move, items to split). The field is kept
// formatted with thousands separators and clamped to the bounds as the player types.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

namespace game {

class UIQuantityMessageBox : public engine::Component {
public:
    using OkAction = std::function<void(std::int32_t)>;
    using CancelAction = std::function<void()>;

    engine::Handle<engine::ui::InputField> _inputField;
    engine::Handle<engine::ui::Text> _txtMessage;
    engine::Handle<engine::ui::Button> _btnOK;
    engine::Handle<engine::ui::Button> _btnCancel;

    void Show(const std::string& message, std::int32_t value, std::int32_t min, std::int32_t max,
              OkAction onOk, CancelAction onCancel);
    void OnValueChanged(const std::string& text);
    // Passes the field's number (-1 when it does not parse) to the OK action, then hides.
    void OnOkClicked();
    void OnCancelClicked();

    std::int32_t maxValue() const { return maxValue_; }
    std::int32_t minValue() const { return minValue_; }

protected:
    void Awake() override;

private:
    std::int32_t maxValue_ = 0;
    std::int32_t minValue_ = 0;
    OkAction okAction;
    CancelAction cancelAction;
    bool isFormatting = false;
};

}  // namespace game
