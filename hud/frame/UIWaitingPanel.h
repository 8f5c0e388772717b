// A plain message a screen shows while the player waits for the server. It never waits
// for ever: after its time-out it writes a clear line to the information bar, hides and
// tells its owner, so the button that asked can be pressed again.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Tween.h"

namespace engine::ui {
class Text;
}

namespace game {

class UIWaitingPanel : public engine::Component {
public:
    static constexpr float kDefaultSeconds = 10.f;

    engine::Handle<engine::ui::Text> _txtWaitingMessage;

    // Shows `message`; after `seconds` without Hide, writes `timedOut` and calls `onTimeOut`.
    void Show(const std::string& message, const std::string& timedOut, float seconds = kDefaultSeconds,
              std::function<void()> onTimeOut = nullptr);
    // The reply came: hides without the time-out's line.
    void Hide();
    bool Waiting() const;

protected:
    void OnDestroy() override;

private:
    engine::TweenRef timeOut_;
};

}  // namespace game
