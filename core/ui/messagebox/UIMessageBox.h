// One message box: a title, a message, up to three buttons (OK, Confirm, Cancel), an optional
// countdown, an optional input field and a click-blocking background. The box grows in when it
// is created and removes itself (scale-out, then destroy) when a button, its countdown, its
// background or a caller closes it. Setters return the box so calls chain on CreateMessageBox.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/ui/messagebox/MessageBoxType.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine::ui

namespace game {

class UIMessageBox : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr float kScaleDuration = 0.25f;

    // Assigned by the layout builder.
    engine::Handle<engine::ui::Text> _txtTittle;
    engine::Handle<engine::ui::Text> _txtMessage;
    engine::Handle<engine::ui::Button> _btnConfirm;
    engine::Handle<engine::ui::Button> _btnOK;
    engine::Handle<engine::ui::Button> _btnCancel;
    engine::Handle<engine::ui::Button> _btnRaycastTarget;
    engine::Handle<engine::GameObject> _timerObjectsParent;
    engine::Handle<engine::ui::Image> _imgTimerFill;
    engine::Handle<engine::ui::Text> _txtTimer;
    engine::Handle<engine::ui::InputField> _inputField;

    // Fills the texts, stores the actions, shows the buttons of `type` and activates the box.
    void Initialize(const std::string& title, const std::string& message, MessageBoxType type, Action onOk,
                    Action onConfirm, Action onCancel);

    UIMessageBox& ActionOK(Action action);
    UIMessageBox& ActionConfirm(Action action);
    UIMessageBox& ActionCancel(Action action);
    // Shows the countdown; when it runs out `onElapsed` runs and the box closes.
    UIMessageBox& SetTimer(std::int32_t seconds, Action onElapsed);
    // Shows the input field with the placeholder; `onEndEdit` runs when editing ends.
    UIMessageBox& SetInputField(const std::string& placeholder, Action onEndEdit);
    engine::ui::InputField* GetInputField() const;
    std::string GetInputFieldValue() const;
    UIMessageBox& ToggleRaycastTarget(bool showBackground, bool closeOnBackground);
    UIMessageBox& ToggleDestroyAnyAction(bool destroyOnAnyAction);
    UIMessageBox& SetMessage(const std::string& message);
    // Closes the box: it shrinks away and is destroyed.
    void Destroy();

    const std::string& MessageBoxID() const { return messageBoxID_; }
    void SetMessageBoxID(std::string id) { messageBoxID_ = std::move(id); }

    MessageBoxType messageBoxType() const { return messageBoxType_; }
    bool closeOnBackgroundClick() const { return closeOnBackgroundClick_; }
    bool destroyOnAnyAction() const { return destroyOnAnyAction_; }
    bool timerRunning() const { return timerRunning_; }
    float timerTotal() const { return timerTotal_; }
    float timerRemaining() const { return timerRemaining_; }
    // The box has started to shrink away.
    bool isClosing() const { return closing_; }

    // Button handlers, bound while the box is active.
    void OnOkClicked();
    void OnConfirmClicked();
    void OnCancelClicked();
    void OnBackgroundClicked();
    void OnInputEndEdit(const std::string& text);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RunButton(const Action& action);
    void Close();
    void ShowTimerSeconds();

    MessageBoxType messageBoxType_ = MessageBoxType::Ok;
    Action okAction_;
    Action cancelAction_;
    Action confirmAction_;
    Action inputAction_;
    bool closeOnBackgroundClick_ = false;
    std::string messageBoxID_;
    bool destroyOnAnyAction_ = true;
    bool timerRunning_ = false;
    float timerTotal_ = 0.f;
    float timerRemaining_ = 0.f;
    Action timerAction_;
    bool closing_ = false;
};

}  // namespace game
