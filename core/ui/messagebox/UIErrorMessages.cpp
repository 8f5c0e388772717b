/*
 * Shows one line of error text by fading a canvas group in, holding it and fading it out, 2.75
 * seconds in all. ShowMessages starts the fade-in, whose completion calls FadeOutLater for the
 * delayed fade-out; a packet from the server enters through the same method.
 */
#include "core/ui/messagebox/UIErrorMessages.h"

#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "net/PacketReader.h"

namespace game {

namespace {

engine::TweenRef FadeTo(engine::ui::CanvasGroup& group, float alpha, float seconds) {
    engine::Handle<engine::ui::CanvasGroup> handle(&group);
    return engine::Tweens::To([handle]() { return handle ? handle->alpha() : 0.f; },
                              [handle](float value) {
                                  if (handle)
                                      handle->SetAlpha(value);
                              },
                              alpha, seconds)
        .SetTarget(engine::TweenTarget(group));
}

}  // namespace

void UIErrorMessages::ShowMessages(const std::string& text) {
    if (engine::ui::CanvasGroup* group = _canvasGroup.get()) {
        // Finds the running fade-in as well as a waiting fade-out, because FadeTo gives both the
        // group as target. Without this an older fade-out would hide the new message early.
        engine::Tweens::KillTweensOf(engine::TweenTarget(*group), false);
        group->SetAlpha(0.f);
        engine::Handle<UIErrorMessages> self(this);
        FadeTo(*group, 1.f, kFadeInSeconds).OnComplete([self] {
            if (self)
                self->FadeOutLater();
        });
    }
    if (_txtErrorMessages)
        _txtErrorMessages->SetText(text);
}

void UIErrorMessages::FadeOutLater() {
    if (engine::ui::CanvasGroup* group = _canvasGroup.get())
        FadeTo(*group, 0.f, kFadeOutSeconds).SetDelay(kHoldSeconds);
}

void UIErrorMessages::ReceivedErrorMessagesPackets(vnet::PacketReader& reader) {
    ShowMessages(reader.ReadString());
}

}  // namespace game
