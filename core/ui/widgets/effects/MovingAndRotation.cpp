/*
 * Starts up to two endless tweens, one for the local position and one for the local rotation. A
 * zero target vector switches its part off, and a duration that is not positive turns the tween
 * into a single jump. The tween callbacks hold the object by handle, so a late step on a destroyed
 * object does nothing.
 */
#include "core/ui/widgets/effects/MovingAndRotation.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

namespace {
bool IsZero(engine::Vector3 v) {
    return v.x == 0.f && v.y == 0.f && v.z == 0.f;
}
}  // namespace

void MovingAndRotation::Start() {
    engine::Handle<engine::GameObject> self(&gameObject());
    if (!IsZero(_targetPos)) {
        if (_moveSpeed > 0.f) {
            engine::Tweens::To(
                [self] { return self ? self->transform().localPosition() : engine::Vector3{}; },
                [self](engine::Vector3 p) {
                    if (self)
                        self->transform().SetLocalPosition(p);
                },
                _targetPos, _moveSpeed)
                .SetEase(_moveEase)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetTarget(engine::TweenTarget(transform()));
        } else {
            // An endless loop of zero length would never let the frame end.
            transform().SetLocalPosition(_targetPos);
        }
    }
    if (!IsZero(_targetRot)) {
        // The tween runs over added angles and applies them to this starting rotation. A target of
        // 360 degrees therefore makes a full turn, where blending between two equal rotations
        // would not move at all.
        const engine::Quaternion base = transform().localRotation();
        if (_rotSpeed > 0.f) {
            engine::Tweens::To(
                [] { return engine::Vector3::zero(); },
                [self, base](engine::Vector3 added) {
                    if (self)
                        self->transform().SetLocalRotation(base * engine::Quaternion::Euler(added));
                },
                _targetRot, _rotSpeed)
                .SetEase(_rotEase)
                .SetLoops(-1, _loopType)
                .SetTarget(engine::TweenTarget(transform()));
        } else {
            transform().SetLocalRotation(base * engine::Quaternion::Euler(_targetRot));
        }
    }
}

}  // namespace game
