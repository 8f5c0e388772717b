// A one-line text entry. Focus comes from a press on it (or Tab); while focused it takes typed
// text, Backspace/Delete, caret keys, Enter (submit) and Escape. Characters are limited by count
// (UTF-16 units, as the platform counts them) and by content type; passwords are shown masked.
#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/controls/Selectable.h"

namespace engine::ui {

class InputField : public Selectable, public IKeyboardHandler, public IDrawable {
public:
    enum class ContentType { Standard, Password, IntegerNumber, DecimalNumber, Alphanumeric, EmailAddress };

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    // Applies the content type and the character limit, then raises onValueChanged on a change.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

    int characterLimit() const { return characterLimit_; }
    // 0 means no limit; the current text is cut to a new limit.
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t);
    bool readOnly = false;
    std::string asteriskChar = "*";

    // The label that shows the text, and the graphic shown while the text is empty.
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    // The placeholder when it is a text (to set its wording), or null.
    Text* placeholderText() const { return dynamic_cast<Text*>(placeholder_.get()); }
    void SetPlaceholder(Graphic* g);

    // The text as shown: masked for passwords.
    std::string displayText() const;
    bool isFocused() const { return focused_; }
    // Byte offset of the caret in text().
    size_t caretPosition() const { return caret_; }
    // The caret blinks (half a second on, half off) and shows at once after every edit.
    bool caretVisible() const;
    void ActivateInputField();
    // Ends editing: raises onEndEdit when the field was focused.
    void DeactivateInputField();

    // Whether `c` (one code point, UTF-8) may be inserted at byte `pos` of `text`.
    static bool IsValidChar(ContentType type, const std::string& text, size_t pos, std::string_view c);

    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    bool OnKey(const KeyEvent& e) override;

    void Draw(const DrawContext& ctx, DrawList& out) const override;
    bool drawsOverChildren() const override { return true; }

    void Awake() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    std::string Sanitise(const std::string& text) const;
    void Refresh();
    void Submit();
    void KeepCaretVisible();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    engine::Handle<Text> textComponent_;
    engine::Handle<Graphic> placeholder_;
    bool focused_ = false;
    size_t caret_ = 0;
    double caretShownAt_ = 0.0;  // the caret blinks from here (unscaled seconds)
};

}  // namespace engine::ui
