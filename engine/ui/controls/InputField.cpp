/*
 * Edits a single line of UTF-8 text with a caret kept as a byte offset, and filters whatever
 * enters it. Text set from code passes through Set and Sanitise; typed text and keys arrive in
 * OnTextInput and OnKey and work at the caret, only while focused. A change is followed by
 * Refresh, which updates the label and placeholder, and then by onValueChanged unless the caller
 * asked for silence. Focus follows selection: OnSelect starts an edit, and OnDeselect ends it
 * through DeactivateInputField, which raises onEndEdit. Draw adds the blinking caret on top of the
 * label.
 */
#include "engine/ui/controls/InputField.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Time.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/FontMetrics.h"

namespace engine::ui {
namespace {

bool IsAsciiDigit(std::string_view c) {
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}
bool IsAsciiLetter(std::string_view c) {
    // std::isalpha is undefined for negative values, hence the cast to unsigned char.
    return c.size() == 1 && std::isalpha(static_cast<unsigned char>(c[0])) != 0;
}

// The views point into the given string, so it must outlive them and stay unmodified while they
// are used. The loop needs CodePointLength to return at least 1 to move on.
std::vector<std::string_view> CodePoints(std::string_view s) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = CodePointLength(s, i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

// Judges one character against the text as it stands before the insertion, so callers must test
// and insert one at a time.
bool InputField::IsValidChar(ContentType type, const std::string& text, size_t pos, std::string_view c) {
    if (c.empty()) {
        return false;
    }
    unsigned char first = static_cast<unsigned char>(c[0]);
    if (c.size() == 1 && (first < 0x20 || first == 0x7F)) {
        return false;  // control characters never enter a one-line field
    }
    switch (type) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            if (IsAsciiDigit(c)) {
                // A digit may not go in front of a minus sign: with "-5" and pos 0, typing 3 would
                // give "3-5".
                return !(pos == 0 && !text.empty() && text[0] == '-');
            }
            return c == "-" && pos == 0 && text.find('-') == std::string::npos;
        case ContentType::DecimalNumber:
            if (IsAsciiDigit(c)) {
                return !(pos == 0 && !text.empty() && text[0] == '-');
            }
            if (c == ".") {
                return text.find('.') == std::string::npos;
            }
            return c == "-" && pos == 0 && text.find('-') == std::string::npos;
        case ContentType::Alphanumeric:
            return IsAsciiDigit(c) || IsAsciiLetter(c);
        case ContentType::EmailAddress: {
            if (IsAsciiDigit(c) || IsAsciiLetter(c)) {
                return true;
            }
            if (c == "@") {
                return text.find('@') == std::string::npos;
            }
            if (c == ".") {
                // Both neighbours are checked because the caret may be on either side of a dot: in
                // "a.b" a second dot is refused at pos 1 and at pos 2.
                bool afterDot = pos > 0 && text[pos - 1] == '.';
                bool beforeDot = pos < text.size() && text[pos] == '.';
                return !afterDot && !beforeDot;
            }
            static constexpr std::string_view kAllowed = "!#$%&'*+-/=?^_`{|}~";
            return c.size() == 1 && kAllowed.find(c[0]) != std::string_view::npos;
        }
    }
    return false;
}

// Rebuilds the text as if it were typed from left to right, testing each character against what
// was kept so far. As an integer, "1-2" becomes "12", because the minus no longer comes first.
std::string InputField::Sanitise(const std::string& text) const {
    std::string out;
    size_t units = 0;
    for (std::string_view c : CodePoints(text)) {
        // A lead byte of 0xF0 or more starts a code point above U+FFFF, which takes two UTF-16
        // units. With limit 3, standard text of "ab", an emoji and "c" stops at "ab", since 2 + 2
        // exceeds 3.
        size_t u = static_cast<unsigned char>(c[0]) >= 0xF0 ? 2 : 1;
        if (characterLimit_ > 0 && units + u > static_cast<size_t>(characterLimit_)) {
            break;
        }
        if (!IsValidChar(contentType_, out, out.size(), c)) {
            continue;
        }
        out.append(c);
        units += u;
    }
    return out;
}

void InputField::Set(std::string text, bool notify) {
    std::string clean = Sanitise(text);
    // Compared after cleaning, so input that differs only in refused characters changes nothing
    // and raises no event.
    if (clean == text_) {
        return;
    }
    text_ = std::move(clean);
    caret_ = std::min(caret_, text_.size());
    if (focused_) {
        // New text during an edit puts the caret at its end.
        caret_ = text_.size();
    }
    Refresh();
    if (notify) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::SetCharacterLimit(int limit) {
    // A negative limit counts as 0, which is no limit.
    characterLimit_ = std::max(limit, 0);
    Set(text_, true);
}

void InputField::SetContentType(ContentType t) {
    contentType_ = t;
    Set(text_, true);
    // Needed even when the text stays the same, since Set then returns early and a switch to or
    // from Password still changes what is shown.
    Refresh();
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    if (t) {
        // What the player typed is shown as typed, never as markup.
        t->SetSupportRichText(false);
    }
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    Refresh();
}

std::string InputField::displayText() const {
    if (contentType_ != ContentType::Password) {
        return text_;
    }
    std::string masked;
    // One mask per code point, not per byte, so an accented letter of two bytes shows a single
    // mask. Draw relies on this to place the caret.
    for (size_t i = CountCodePoints(text_); i > 0; --i) {
        masked += asteriskChar;
    }
    return masked;
}

void InputField::Refresh() {
    if (Text* t = textComponent_.get()) {
        t->SetText(displayText());
    }
    if (Graphic* p = placeholder_.get()) {
        p->gameObject().SetActive(text_.empty());
    }
}

void InputField::ActivateInputField() {
    // Returning when already focused keeps a repeated activation from throwing the caret to the
    // end.
    if (focused_ || !IsInteractable() || !isActiveAndEnabled()) {
        return;
    }
    focused_ = true;
    caret_ = text_.size();
    KeepCaretVisible();
}

void InputField::KeepCaretVisible() {
    caretShownAt_ = Time::unscaledTime();
}

bool InputField::caretVisible() const {
    if (!focused_) {
        return false;
    }
    double since = Time::unscaledTime() - caretShownAt_;
    // Visible in the first half of each second: 1.2 s after the last edit leaves 0.2 and shows it,
    // 0.7 s hides it.
    return std::fmod(std::max(since, 0.0), 1.0) < 0.5;
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the event, so a listener that deselects or deactivates the field does not
    // raise onEndEdit again.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused_ || readOnly) {
        return;
    }
    KeepCaretVisible();
    bool changed = false;
    for (std::string_view c : CodePoints(utf8)) {
        // A line break submits and drops the rest: "12\n34" inserts 12, reports that change,
        // submits, and never inserts 34.
        if (c == "\n" || c == "\r") {
            if (changed) {
                Refresh();
                onValueChanged.Invoke(text_);
                changed = false;
            }
            Submit();
            return;
        }
        if (!IsValidChar(contentType_, text_, caret_, c)) {
            continue;
        }
        size_t units = static_cast<unsigned char>(c[0]) >= 0xF0 ? 2 : 1;
        if (characterLimit_ > 0 && CountUtf16Units(text_) + units > static_cast<size_t>(characterLimit_)) {
            break;
        }
        text_.insert(caret_, c);
        caret_ += c.size();
        changed = true;
    }
    // One event covers the whole batch, however many characters went in.
    if (changed) {
        Refresh();
        onValueChanged.Invoke(text_);
    }
}

// Returns whether the key was used up. Editing keys count as used even when read-only or at an end
// of the text; Tab is left to the caller.
bool InputField::OnKey(const KeyEvent& e) {
    if (!focused_) {
        return false;
    }
    KeepCaretVisible();
    switch (e.key) {
        case Key::Backspace:
            if (!readOnly && caret_ > 0) {
                // Removes a whole code point: with a two-byte letter before caret 2, prev is 0 and
                // both bytes go, so the text stays valid UTF-8.
                size_t prev = PreviousCodePoint(text_, caret_);
                text_.erase(prev, caret_ - prev);
                caret_ = prev;
                Refresh();
                onValueChanged.Invoke(text_);
            }
            return true;
        case Key::Delete:
            if (!readOnly && caret_ < text_.size()) {
                text_.erase(caret_, CodePointLength(text_, caret_));
                Refresh();
                onValueChanged.Invoke(text_);
            }
            return true;
        case Key::Left:
            caret_ = PreviousCodePoint(text_, caret_);
            return true;
        case Key::Right:
            caret_ = std::min(text_.size(), caret_ + CodePointLength(text_, caret_));
            return true;
        case Key::Home:
        case Key::Up:
            caret_ = 0;
            return true;
        case Key::End:
        case Key::Down:
            caret_ = text_.size();
            return true;
        case Key::Enter:
            Submit();
            return true;
        case Key::Escape:
            // Leaving this way keeps what was typed; the earlier text is not restored. Clearing
            // the selection keeps the event system in step with the field, and the direct call
            // covers a field activated without being selected.
            if (EventSystem* es = EventSystem::current();
                es && es->currentSelectedGameObject() == &gameObject()) {
                es->SetSelectedGameObject(nullptr);
            } else {
                DeactivateInputField();
            }
            return true;
        case Key::Tab:
            return false;
    }
    return false;
}

void InputField::Submit() {
    // Raised before the edit ends, so onSubmit listeners run ahead of onEndEdit.
    onSubmit.Invoke(text_);
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject()) {
        es->SetSelectedGameObject(nullptr);  // deselecting ends the edit
    } else {
        DeactivateInputField();
    }
}

void InputField::Draw(const DrawContext& ctx, DrawList& out) const {
    const Text* t = textComponent_.get();
    if (!caretVisible() || !t || !t->gameObject().activeInHierarchy()) {
        return;
    }
    const RectTransform* rt = t->rectTransform();
    if (!rt) {
        return;
    }
    RectTransform::Space space = rt->ComputeSpace();
    const TextLayout& layout = t->Layout();
    const FontMetrics& m = CurrentFontMetrics();
    bool bold = t->fontStyle() == Text::FontStyle::Bold || t->fontStyle() == Text::FontStyle::BoldItalic;
    // The caret sits after the shown characters that precede it.
    std::string shown = displayText();
    // The caret counts bytes of the real text, while the label may show masks, so the offset is
    // turned into a count of code points. For a password with caret 2 after one two-byte letter,
    // before is 1 and the prefix is one mask.
    size_t before = CountCodePoints(std::string_view(text_).substr(0, caret_));
    std::string prefix;
    size_t i = 0;
    for (std::string_view c : CodePoints(shown)) {
        if (i++ >= before) {
            break;
        }
        prefix.append(c);
    }
    float height = m.LineHeight(t->fontSize());
    float x, top;
    // Laid-out text gives the line's real position. Empty text has no segments, so the caret goes
    // where the alignment would put the first character.
    if (!layout.segments.empty()) {
        x = layout.segments.front().rect.x + m.Advance(prefix, t->fontSize(), bold, false);
        top = layout.segments.front().rect.yMax();
    } else {
        Rect r = space.rect;
        x = r.x + r.width * AnchorX(t->alignment());
        top = r.yMax() - (r.height - height) * AnchorFromTop(t->alignment());
    }
    DrawCommand cmd;
    cmd.kind = DrawKind::Geometry;
    cmd.source = id();
    cmd.color = t->color();
    // Fades the caret along with whatever alpha the drawing context carries.
    cmd.color.a *= ctx.alpha;
    cmd.clip = ctx.clip;
    AppendQuad(cmd.vertices, space.toScreen, Rect(x, top - height, 2.f, height), Rect(0.f, 0.f, 1.f, 1.f));
    cmd.bounds = BoundsOf(cmd.vertices);
    out.commands.push_back(std::move(cmd));
}

void InputField::Awake() {
    Selectable::Awake();
    Refresh();
}

void InputField::OnDisable() {
    // A field that goes away mid-edit drops its focus quietly: its screen is closing.
    focused_ = false;
    // Focus is already gone here, so a later OnDeselect finds nothing to end and raises no
    // onEndEdit.
    Selectable::OnDisable();
}

}  // namespace engine::ui
