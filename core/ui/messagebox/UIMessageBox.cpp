/*
 * Runs a single message box from its growing in to its destruction. Initialize sets texts, buttons
 * and actions, and the chainable setters then add a countdown, an input field or a clickable
 * background. Button clicks go through RunButton, which calls the stored action and then normally
 * closes the box; the countdown in Update and the background click reach Close by their own ways.
 * Close sets closing_, which makes later clicks and further closes do nothing while the box
 * shrinks away. OnDestroy finally reports the box to the controller.
 */
#include "core/ui/messagebox/UIMessageBox.h"

#include <fmt/format.h>

#include <cmath>

#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"

namespace game {

namespace {

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (text)
        text->SetText(value);
}

}  // namespace

void UIMessageBox::Initialize(const std::string& title, const std::string& message, MessageBoxType type,
                              Action onOk, Action onConfirm, Action onCancel) {
    messageBoxType_ = type;
    UIExtensions::SetVisible(_btnConfirm, false);
    UIExtensions::SetVisible(_btnOK, false);
    UIExtensions::SetVisible(_btnCancel, false);
    SetText(_txtTittle, title);
    SetText(_txtMessage, message);
    // An empty action is allowed: the button then only closes the box. ActionOK, ActionConfirm and
    // ActionCancel can still replace these later.
    okAction_ = std::move(onOk);
    confirmAction_ = std::move(onConfirm);
    cancelAction_ = std::move(onCancel);
    const MessageBoxButtons buttons = ButtonsOf(type);
    UIExtensions::SetVisible(_btnOK, buttons.ok);
    UIExtensions::SetVisible(_btnConfirm, buttons.confirm);
    UIExtensions::SetVisible(_btnCancel, buttons.cancel);
    // Activated last, so the box does not appear with the texts or buttons of an earlier state.
    gameObject().SetActive(true);
}

UIMessageBox& UIMessageBox::ActionOK(Action action) {
    okAction_ = std::move(action);
    return *this;
}

UIMessageBox& UIMessageBox::ActionConfirm(Action action) {
    confirmAction_ = std::move(action);
    return *this;
}

UIMessageBox& UIMessageBox::ActionCancel(Action action) {
    cancelAction_ = std::move(action);
    return *this;
}

// Calling it again restarts the countdown from the new value and replaces the elapsed action.
UIMessageBox& UIMessageBox::SetTimer(std::int32_t seconds, Action onElapsed) {
    UIExtensions::SetVisible(_timerObjectsParent, true);
    timerAction_ = std::move(onElapsed);
    timerRunning_ = true;
    timerTotal_ = static_cast<float>(seconds);
    timerRemaining_ = timerTotal_;
    if (_imgTimerFill)
        _imgTimerFill->SetFillAmount(1.f);
    ShowTimerSeconds();
    return *this;
}

UIMessageBox& UIMessageBox::SetInputField(const std::string& placeholder, Action onEndEdit) {
    if (_inputField) {
        if (engine::ui::Text* text = _inputField->placeholderText())
            text->SetText(placeholder);
        UIExtensions::SetVisible(_inputField, true);
    }
    // The action receives no text; the caller reads it with GetInputFieldValue.
    inputAction_ = std::move(onEndEdit);
    return *this;
}

engine::ui::InputField* UIMessageBox::GetInputField() const {
    return _inputField.get();
}

std::string UIMessageBox::GetInputFieldValue() const {
    return _inputField ? _inputField->text() : std::string();
}

UIMessageBox& UIMessageBox::ToggleRaycastTarget(bool showBackground, bool closeOnBackground) {
    // A shown background takes clicks even when closeOnBackground is false; OnBackgroundClicked
    // then simply ignores them.
    UIExtensions::SetVisible(_btnRaycastTarget, showBackground);
    closeOnBackgroundClick_ = closeOnBackground;
    return *this;
}

UIMessageBox& UIMessageBox::ToggleDestroyAnyAction(bool destroyOnAnyAction) {
    destroyOnAnyAction_ = destroyOnAnyAction;
    return *this;
}

UIMessageBox& UIMessageBox::SetMessage(const std::string& message) {
    SetText(_txtMessage, message);
    return *this;
}

void UIMessageBox::Destroy() {
    Close();
}

void UIMessageBox::OnOkClicked() {
    RunButton(okAction_);
}

void UIMessageBox::OnConfirmClicked() {
    RunButton(confirmAction_);
}

void UIMessageBox::OnCancelClicked() {
    RunButton(cancelAction_);
}

void UIMessageBox::OnBackgroundClicked() {
    // Closes without running any action, not even the cancel one.
    if (closeOnBackgroundClick_)
        Close();
}

void UIMessageBox::OnInputEndEdit(const std::string&) {
    if (inputAction_) {
        // Copied because the action may call SetInputField and replace itself. Ending the edit
        // does not close the box, whatever destroyOnAnyAction_ says.
        Action action = inputAction_;
        action();
    }
}

void UIMessageBox::RunButton(const Action& action) {
    // A box that is already shrinking away has given its answer; a second click during the
    // scale-out would otherwise repeat the caller's action (a purchase, a request) a second time.
    if (closing_)
        return;
    if (action) {
        Action copy = action;  // the action may replace the box's actions
        copy();
    }
    // With the flag off the box stays open and its buttons can run their actions again. If the
    // action has already called Destroy, this Close does nothing.
    if (destroyOnAnyAction_)
        Close();
}

void UIMessageBox::Close() {
    if (closing_)
        return;
    closing_ = true;
    // Stops the countdown, so its action cannot fire during the scale-out after the user has
    // already answered.
    timerRunning_ = false;
    UIExtensions::ScaleOutAndDestroy(&gameObject(), kScaleDuration, engine::Ease::InBack);
}

// A 3-second countdown shows 3 until the first frame has passed, then 2, 1, and 0 during its last
// second.
void UIMessageBox::ShowTimerSeconds() {
    if (!_txtTimer)
        return;
    // Truncation toward zero, as the countdown shows whole seconds left.
    const double whole = std::trunc(static_cast<double>(timerRemaining_));
    // The last frame can leave a value such as -0.01, which truncates to negative zero; the
    // integer cast makes that a plain "0".
    _txtTimer->SetText(fmt::format("{}", static_cast<long long>(whole)));
}

void UIMessageBox::Awake() {
    // The box starts at zero size and grows to full scale; OutBack overshoots a little before it
    // settles.
    transform().SetLocalScale(engine::Vector3{});
    engine::Handle<engine::GameObject> self(&gameObject());
    engine::Tweens::To([self]() { return self ? self->transform().localScale() : engine::Vector3{}; },
                       [self](engine::Vector3 scale) {
                           if (self)
                               self->transform().SetLocalScale(scale);
                       },
                       engine::Vector3::one(), kScaleDuration)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(engine::TweenTarget(gameObject()));
    if (_inputField) {
        engine::Handle<UIMessageBox> box(this);
        // Added here and not in OnEnable: OnDisable clears only the buttons, so a listener added
        // at each enabling would pile up on the input field.
        _inputField->onEndEdit.AddListener([box](const std::string& text) {
            if (box)
                box->OnInputEndEdit(text);
        });
    }
}

void UIMessageBox::OnEnable() {
    engine::Handle<UIMessageBox> box(this);
    auto bind = [&box](const engine::Handle<engine::ui::Button>& button, void (UIMessageBox::*handler)()) {
        if (!button)
            return;
        // Each listener stores its own copy of the handle, since the local one ends with this
        // method, and does nothing once the box is gone.
        button->onClick.AddListener([box, handler] {
            if (UIMessageBox* b = box.get())
                (b->*handler)();
        });
    };
    bind(_btnOK, &UIMessageBox::OnOkClicked);
    bind(_btnConfirm, &UIMessageBox::OnConfirmClicked);
    bind(_btnCancel, &UIMessageBox::OnCancelClicked);
    bind(_btnRaycastTarget, &UIMessageBox::OnBackgroundClicked);
}

// Undoes OnEnable, so that a box switched off and on again does not run a handler twice per click.
// It also removes listeners that other code put on these buttons.
void UIMessageBox::OnDisable() {
    for (const auto* button : {&_btnOK, &_btnConfirm, &_btnCancel, &_btnRaycastTarget}) {
        if (*button)
            (*button)->onClick.RemoveAllListeners();
    }
}

void UIMessageBox::Update() {
    if (!timerRunning_)
        return;
    if (timerRemaining_ > 0.f) {
        timerRemaining_ -= engine::Time::deltaTime();
        // The dial shows the share of time left: 2.5 of 10 seconds gives 0.25.
        if (_imgTimerFill && timerTotal_ > 0.f)
            _imgTimerFill->SetFillAmount(timerRemaining_ / timerTotal_);
        ShowTimerSeconds();
    }
    // A countdown set to zero or less seconds elapses at the first frame instead of never.
    if (timerRemaining_ <= 0.f) {
        timerRunning_ = false;
        // The last step usually overshoots zero, so the dial is set to exactly empty.
        if (_imgTimerFill)
            _imgTimerFill->SetFillAmount(0.f);
        if (timerAction_) {
            // The action may call SetTimer and replace itself, hence the copy. The box closes
            // afterwards in any case, even with destroyOnAnyAction_ off or a countdown restarted
            // by the action.
            Action action = timerAction_;
            action();
        }
        Close();
    }
}

void UIMessageBox::OnDestroy() {
    // The controller may already be gone when the box is destroyed, so it is fetched in the form
    // that can return null.
    if (UIMessageBoxController* controller = UIMessageBoxController::instanceSafely())
        controller->OnDestroyedMessageBox(*this);
}

}  // namespace game
