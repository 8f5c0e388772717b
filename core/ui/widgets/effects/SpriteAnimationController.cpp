/*
 * Start indexes the clips by name and plays the starting one; Update then advances the current
 * clip whenever its next frame time has come. The current clip is a pointer into the map, whose
 * entries keep their address when others are added.
 */
#include "core/ui/widgets/effects/SpriteAnimationController.h"

#include <limits>

#include "engine/Time.h"

namespace game {

void SpriteAnimationController::Start() {
    clipsByName_.clear();
    // When two clips share a name, the later one in the list wins.
    for (const SpriteAnimationClip& clip : SpriteAnimationClips)
        clipsByName_[clip.ClipName] = clip;
    PlayAnimation(StartClipName);
}

void SpriteAnimationController::PlayAnimation(const std::string& name) {
    auto it = clipsByName_.find(name);
    if (it == clipsByName_.end())
        return;
    frameIndex_ = 0;
    // Zero makes the next update step at once instead of waiting out the previous clip's frame.
    nextFrameTime_ = 0.0;
    currentClip_ = &it->second;
}

void SpriteAnimationController::Update() {
    if (currentClip_ == nullptr)
        return;
    const double now = engine::Time::time();
    if (now < nextFrameTime_)
        return;
    // Handlers may start another clip; the step goes on with the one it began with.
    const SpriteAnimationClip& clip = *currentClip_;
    // A looping clip returns to index 0, so this is raised on every pass.
    if (frameIndex_ == 0 && OnAnimationStarted)
        OnAnimationStarted();
    // With five sprites and double steps the index goes 0, 2, 4, and 6 then ends the pass.
    frameIndex_ += clip.DoubleFrame ? 2 : 1;
    if (frameIndex_ >= static_cast<int>(clip.Sprites.size())) {
        if (OnAnimationEnded)
            OnAnimationEnded();
        if (!clip.Loop) {
            currentClip_ = nullptr;
            return;
        }
        frameIndex_ = 0;
    }
    // Checked again because a looping clip without sprites gets here with index 0.
    if (frameIndex_ < static_cast<int>(clip.Sprites.size())) {
        if (engine::ui::Image* image = _imgSprite.get())
            image->SetSprite(clip.Sprites[frameIndex_]);
    }
    // A clip without a positive rate stays on its frame.
    nextFrameTime_ =
        clip.FramePerSeconds > 0 ? now + 1.0 / clip.FramePerSeconds : std::numeric_limits<double>::infinity();
}

}  // namespace game
