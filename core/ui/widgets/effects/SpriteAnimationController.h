// Plays named sprite sequences on an image (the skill buttons' effects).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace game {

struct SpriteAnimationClip {
    std::vector<engine::ui::SpritePtr> Sprites;
    std::string ClipName;
    bool Loop = true;
    int FramePerSeconds = 24;
    // Steps two sprites at a time.
    bool DoubleFrame = false;
};

class SpriteAnimationController : public engine::Component {
public:
    std::vector<SpriteAnimationClip> SpriteAnimationClips;
    engine::Handle<engine::ui::Image> _imgSprite;
    std::function<void()> OnAnimationEnded;
    std::function<void()> OnAnimationStarted;
    std::string StartClipName;

    // Starts the clip from its beginning; a name no clip has is ignored.
    void PlayAnimation(const std::string& name);

    // The clip playing, or null.
    const SpriteAnimationClip* currentClip() const { return currentClip_; }
    int frameIndex() const { return frameIndex_; }

protected:
    void Start() override;
    void Update() override;

private:
    // Copies of the clips, so later edits of the list cannot leave a dangling clip.
    std::map<std::string, SpriteAnimationClip> clipsByName_;
    const SpriteAnimationClip* currentClip_ = nullptr;
    int frameIndex_ = 0;
    double nextFrameTime_ = 0.0;
};

}  // namespace game
