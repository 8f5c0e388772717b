#include "core/ui/widgets/DoubleClickDetector.h"

#include "engine/Time.h"

namespace game {

void DoubleClickDetector::Click(std::uint64_t control, const std::function<void()>& onDoubleClick) {
    const double now = engine::Time::time();
    if (!waitingSecondClick_ || control != firstControl_) {
        waitingSecondClick_ = true;
        firstClickTime_ = now;
        firstControl_ = control;
        return;
    }
    waitingSecondClick_ = false;
    if (onDoubleClick && now - firstClickTime_ <= kMaxGap)
        onDoubleClick();
}

}  // namespace game
