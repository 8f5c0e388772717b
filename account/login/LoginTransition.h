// The full-screen image the login screen fades in and out around the server
// list. The shops subsystem owns the real image; until it installs one, the
// stand-in keeps the timing (0.5 s in, on real time) with nothing to show.
#pragma once

#include <functional>
#include <string>

namespace game {

class LoginTransition {
public:
    using Action = std::function<void()>;
    static constexpr float kFadeSeconds = 0.5f;

    virtual ~LoginTransition() = default;

    // The installed image, else the stand-in.
    static LoginTransition& Get();
    static void Set(LoginTransition* transition) { current_ = transition; }

    virtual void SetImage(const std::string& key) {}
    // Calls `onFadedIn` once the image covers the screen.
    virtual void FadeIn(Action onFadedIn);
    virtual void FadeOut(Action onFadedOut);

private:
    static inline LoginTransition* current_ = nullptr;
};

}  // namespace game
