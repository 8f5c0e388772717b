// Tells a double click on an item slot from two single ones. Each screen owns
// one; the slot's identity goes with every click, so a tap on one slot and a
// tap on another never make a pair.
#pragma once

#include <cstdint>
#include <functional>

namespace game {

class DoubleClickDetector {
public:
    // Longest gap, in game seconds, between the two clicks of a pair.
    static constexpr double kMaxGap = 0.5;

    // Call on every release over a slot without a drag. The first click of a
    // pair arms the detector; the second ends the pair and runs onDoubleClick
    // when it came soon enough. A click on another control starts a new pair.
    void Click(std::uint64_t control, const std::function<void()>& onDoubleClick);
    // For an owner with a single control.
    void Click(const std::function<void()>& onDoubleClick) { Click(0, onDoubleClick); }

    bool waitingSecondClick() const { return waitingSecondClick_; }

private:
    bool waitingSecondClick_ = false;
    double firstClickTime_ = 0.0;
    std::uint64_t firstControl_ = 0;
};

}  // namespace game
