// Slides a window's panel between a closed and an open anchored position. Both slides always
// start from the far end; a new slide stops the running one without finishing it.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class UIAnimatedPanel : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Vector2 _openPosition{0.f, 0.f};
    float _openSpeed = 0.25f;
    engine::Ease _openEase = engine::Ease::OutBack;
    engine::Vector2 _closePosition{0.f, 0.f};
    float _closeSpeed = 0.25f;
    engine::Ease _closeEase = engine::Ease::InBack;
    engine::Handle<engine::ui::RectTransform> _rectTransform;
    bool _closeOnAwake = true;

    bool IsAniming() const { return isAniming_; }
    void SetIsAniming(bool value) { isAniming_ = value; }

    void Open(Action onOpened = nullptr);
    // setVisible: hide the panel's object when the slide ends.
    void Close(bool setVisible, Action onClosed = nullptr);

    // Editor aids.
    void CaptureOpenPosition();
    void CaptureClosePosition();
    void MoveToOpenPosition();
    void MoveToClosePosition();

protected:
    void Awake() override;

private:
    void Slide(engine::Vector2 from, engine::Vector2 to, float seconds, engine::Ease ease, Action onEnd);

    bool isAniming_ = false;
};

}  // namespace game
