// A thumb on the movement stick: held over toward a point of the ground, as seen through the
// camera, and let go. The walking legs of the road share it.
#pragma once

#include "engine/Math.h"

namespace app {

class StickWalk {
public:
    // How far over the thumb pushes the stick, of its radius.
    static constexpr float kPush = 0.8f;

    // Pushes the stick toward `target` (pressing it first); false while the stick, the camera or
    // the event system is not there yet.
    bool Toward(const engine::Vector3& from, const engine::Vector3& target);
    void Release();
    bool Holding() const { return holding_; }

private:
    bool holding_ = false;
};

}  // namespace app
