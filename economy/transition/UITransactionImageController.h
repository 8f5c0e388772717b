// The full-screen picture that covers the screen while the start screen, the
// login screen and the server list change places: a caller picks a picture
// by key, fades it in before the change and out after it. It also serves as
// the login screen's fade (LoginTransition) while it lives.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "account/login/LoginTransition.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
}

namespace game {

class UITransactionImageController : public Singleton<UITransactionImageController> {
public:
    using Action = std::function<void()>;
    static constexpr float kFadeSeconds = 0.5f;

    engine::Handle<engine::ui::Image> _imgTransaction;
    // Pictures by key ("serverlist", "login").
    std::map<std::string, engine::ui::SpritePtr> _transactionImages;

    // A key without a picture changes nothing.
    void SetImage(const std::string& key);
    // From clear to opaque, catching input from the first frame; a running fade is replaced.
    void FadeIn(Action onFadedIn);
    // From opaque to clear after a 0.5 s hold, never catching input.
    void FadeOut(Action onFadedOut);

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    class LoginFade : public LoginTransition {
    public:
        explicit LoginFade(UITransactionImageController& owner) : owner_(owner) {}
        void SetImage(const std::string& key) override { owner_.SetImage(key); }
        void FadeIn(Action onFadedIn) override { owner_.FadeIn(std::move(onFadedIn)); }
        void FadeOut(Action onFadedOut) override { owner_.FadeOut(std::move(onFadedOut)); }

    private:
        UITransactionImageController& owner_;
    };

    void Fade(float from, float to, float delay, Action onDone);

    LoginFade loginFade_{*this};
};

// Puts the controller on `imageObject`, whose Image is the picture, with the pictures of the road.
UITransactionImageController& AddTransactionImage(engine::GameObject& imageObject);

}  // namespace game
