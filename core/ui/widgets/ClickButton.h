// Plays the pressed animation of a button's visual root on every click.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace game {

class ClickButton : public engine::Component {
public:
    static constexpr const char* kPressedState = "ButtonPressed";

    // An object with an animator.
    engine::Handle<engine::GameObject> buttonRoot;

    void PlayPressed();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::size_t listener_ = 0;
};

}  // namespace game
