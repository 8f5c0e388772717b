// The scrolling of a panel of text lines, shared by the chat bar and the
// information bar: a new line keeps the view at the bottom unless the reader
// has scrolled up, and 15 s after the reader last moved the view it returns
// to the bottom.
#pragma once

#include "engine/Handle.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"

namespace game {

class LinePanelScroll {
public:
    static constexpr float kIdleSeconds = 15.0f;
    // At or below this scroll value (0 = bottom) the reader counts as reading the newest lines.
    static constexpr float kNearBottom = 0.1f;

    // `bottomOffset` is added to the content's height to put its anchored y past the bottom, where
    // the scroll view's clamp settles it.
    void Bind(engine::Component& owner, engine::ui::ScrollRect* scroll, engine::ui::RectTransform* content,
              float bottomOffset);
    void Unbind();

    // 0 at the bottom, 1 at the top; content that fits the view is at the bottom.
    float Value() const;
    void ScrollToBottom();
    // A line was placed: the panel is laid out again now and next frame, then the view follows the
    // newest line when the reader was at or near the bottom.
    void LineWritten(engine::ui::RectTransform* panel);

    engine::TweenRef scrollIdleTween;

private:
    void OnValueChanged();

    engine::Handle<engine::Component> owner_;
    engine::Handle<engine::ui::ScrollRect> scroll_;
    engine::Handle<engine::ui::RectTransform> content_;
    float bottomOffset_ = 0.0f;
    std::size_t listener_ = 0;
    // Many lines in one frame need one layout pass; the view follows if any of them found the
    // reader at the bottom.
    bool rebuildPending_ = false;
    bool followPending_ = false;
};

}  // namespace game
