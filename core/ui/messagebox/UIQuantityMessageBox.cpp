/*
 * Runs a reusable quantity panel that is shown and hidden rather than created and destroyed. Show
 * stores the bounds and actions and normalises the first value; after that each text change goes
 * through OnValueChanged, and a click on OK or Cancel runs the stored action before hiding the
 * panel.
 */
#include "core/ui/messagebox/UIQuantityMessageBox.h"

#include <algorithm>

#include "core/data/GameDatas.h"
#include "core/ui/UIExtensions.h"
#include "core/utils/FormatUtility.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"

namespace game {

namespace {

std::string WithoutGroupSeparators(std::string text) {
    std::erase(text, ',');
    return text;
}

}  // namespace

void UIQuantityMessageBox::Awake() {
    engine::Handle<UIQuantityMessageBox> self(this);
    if (_inputField) {
        _inputField->onValueChanged.AddListener([self](const std::string& text) {
            if (self)
                self->OnValueChanged(text);
        });
    }
    engine::ui::WireClick(_btnOK, self, &UIQuantityMessageBox::OnOkClicked);
    engine::ui::WireClick(_btnCancel, self, &UIQuantityMessageBox::OnCancelClicked);
}

void UIQuantityMessageBox::Show(const std::string& message, std::int32_t value, std::int32_t min,
                                std::int32_t max, OkAction onOk, CancelAction onCancel) {
    // The bounds must be set before the field is filled, since OnValueChanged clamps against them.
    maxValue_ = max;
    minValue_ = min;
    if (_txtMessage)
        _txtMessage->SetText(message);
    if (_inputField) {
        // Checked here rather than through the change event: a panel shown for the first time
        // wakes (and starts listening) only after this, and an unchanged text raises no event.
        _inputField->SetTextWithoutNotify(GameDatas::DefaultCultureInfo().FormatN0(value));
        OnValueChanged(_inputField->text());
    }
    okAction = std::move(onOk);
    cancelAction = std::move(onCancel);
    UIExtensions::SetVisible(&gameObject(), true);
}

void UIQuantityMessageBox::OnValueChanged(const std::string&) {
    // Writing the formatted text back can raise the change event again; the flag stops that nested
    // call from formatting a second time.
    if (isFormatting || !_inputField)
        return;
    isFormatting = true;
    // With bounds 1 to 999, "1,500" is stripped to 1500 and clamped to 999, while text that does
    // not parse becomes the maximum.
    std::int32_t value =
        FormatUtility::ParseIntOrDefault(WithoutGroupSeparators(_inputField->text()), maxValue_);
    value = std::min(value, maxValue_);
    // Applied last, so the minimum wins if the bounds ever cross.
    value = std::max(value, minValue_);
    _inputField->SetText(GameDatas::DefaultCultureInfo().FormatN0(value));
    isFormatting = false;
}

void UIQuantityMessageBox::OnOkClicked() {
    // A missing field also yields -1. The number is not clamped again here.
    const std::int32_t value =
        _inputField ? FormatUtility::ParseIntOrDefault(WithoutGroupSeparators(_inputField->text()), -1) : -1;
    if (okAction) {
        // Runs a copy, because an action that calls Show again would replace okAction while it is
        // still executing.
        OkAction action = okAction;
        action(value);
    }
    UIExtensions::SetVisible(&gameObject(), false);
}

void UIQuantityMessageBox::OnCancelClicked() {
    if (cancelAction) {
        CancelAction action = cancelAction;
        action();
    }
    UIExtensions::SetVisible(&gameObject(), false);
}

}  // namespace game
