/*
 * Keeps a scrolled panel at its newest line through two paths. LineWritten notes whether the
 * reader is near the bottom, has the layout rebuilt, and scrolls in the rebuild's callback.
 * OnValueChanged restarts an idle countdown whenever the view moves, and its end scrolls down too.
 * Bind must come first, and Unbind must run before the owner goes, since the callbacks capture
 * this object.
 */
#include "social/chat/LinePanelScroll.h"

#include "core/ui/UIExtensions.h"
#include "engine/GameObject.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace game {

void LinePanelScroll::Bind(engine::Component& owner, engine::ui::ScrollRect* scroll,
                           engine::ui::RectTransform* content, float bottomOffset) {
    // Drops the earlier listener and countdown first, so binding twice never leaves two listeners
    // on a scroll view.
    Unbind();
    owner_ = &owner;
    scroll_ = scroll;
    content_ = content;
    bottomOffset_ = bottomOffset;
    if (scroll != nullptr) {
        // The scroll view dies with the panel that owns this, so the captured pointer cannot dangle.
        listener_ = scroll->onValueChanged.AddListener([this](engine::Vector2) { OnValueChanged(); });
    }
}

void LinePanelScroll::Unbind() {
    if (engine::ui::ScrollRect* scroll = scroll_.get(); scroll != nullptr && listener_ != 0) {
        scroll->onValueChanged.RemoveListener(listener_);
    }
    listener_ = 0;
    scrollIdleTween.Kill(false);
    scroll_.reset();
}

float LinePanelScroll::Value() const {
    engine::ui::ScrollRect* scroll = scroll_.get();
    engine::ui::RectTransform* content = content_.get();
    engine::ui::RectTransform* view = scroll != nullptr ? scroll->viewport() : nullptr;
    if (content == nullptr || view == nullptr || content->rect().height <= view->rect().height + 0.001f) {
        return 0.0f;
    }
    return scroll->verticalNormalizedPosition();
}

void LinePanelScroll::ScrollToBottom() {
    engine::ui::RectTransform* content = content_.get();
    engine::ui::ScrollRect* scroll = scroll_.get();
    engine::ui::RectTransform* view = scroll != nullptr ? scroll->viewport() : nullptr;
    if (content == nullptr) {
        return;
    }
    // Content that fits the view already shows its newest line; the scroll view keeps it at the top.
    if (view != nullptr && content->rect().height <= view->rect().height + 0.001f) {
        return;
    }
    engine::Vector2 position = content->anchoredPosition();
    // With a height of 800 and an offset of 1000, y becomes 1800.
    position.y = content->rect().height + bottomOffset_;
    content->SetAnchoredPosition(position);
    // Settled at once rather than at the scroll view's next clamp.
    if (scroll != nullptr) {
        scroll->SetVerticalNormalizedPosition(0.0f);
    }
}

void LinePanelScroll::LineWritten(engine::ui::RectTransform* panel) {
    // Asked before the rebuild: once the new line adds height, a reader who was at the bottom may
    // no longer count as near it.
    if (Value() <= kNearBottom) {
        followPending_ = true;
    }
    // followPending_ is already set here, so a line that arrives during a pending rebuild still
    // makes the view follow.
    if (rebuildPending_ || panel == nullptr) {
        return;
    }
    rebuildPending_ = true;
    // The callback checks this handle before it touches any member, because this object lives
    // inside the owner.
    engine::Handle<engine::Component> owner = owner_;
    UIExtensions::RebuildLayout(panel, [this, owner] {
        if (!owner) {
            return;
        }
        rebuildPending_ = false;
        if (followPending_ || Value() <= kNearBottom) {
            ScrollToBottom();
        }
        followPending_ = false;
    });
}

void LinePanelScroll::OnValueChanged() {
    scrollIdleTween.Kill(false);
    engine::Component* owner = owner_.get();
    if (owner == nullptr) {
        return;
    }
    engine::Handle<engine::Component> alive = owner;
    scrollIdleTween =
        engine::Tweens::DelayedCall(engine::TweenTarget(owner->gameObject()), kIdleSeconds, [this, alive] {
            if (alive) {
                // Dropped before scrolling, so that a value change raised by the scroll does not
                // kill the tween whose callback is still running.
                scrollIdleTween = engine::TweenRef();
                ScrollToBottom();
            }
        });
}

}  // namespace game
