// The start screen's animated background, as the content bundle
// "animatedloaderbg" names it (template "AnimatedLoaderBG"): a slowly
// drifting picture over the whole screen with its background sound.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

inline constexpr const char* kAnimatedLoaderBGTemplate = "AnimatedLoaderBG";

void BuildAnimatedLoaderBG(engine::GameObject& root);
// Idempotent.
void RegisterAnimatedLoaderBGTemplate();

}  // namespace game
