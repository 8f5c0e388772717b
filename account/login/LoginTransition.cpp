#include "account/login/LoginTransition.h"

#include "engine/Tween.h"

namespace game {

LoginTransition& LoginTransition::Get() {
    static LoginTransition standIn;
    return current_ != nullptr ? *current_ : standIn;
}

void LoginTransition::FadeIn(Action onFadedIn) {
    engine::Tweens::DelayedCall(
        kFadeSeconds,
        [done = std::move(onFadedIn)] {
            if (done) {
                done();
            }
        },
        /*realtime=*/true);
}

void LoginTransition::FadeOut(Action onFadedOut) {
    if (onFadedOut) {
        onFadedOut();
    }
}

}  // namespace game
