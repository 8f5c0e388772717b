/*
 * Derives unit directions and headings from the flat difference of two points.
 */
#include "core/utils/VectorUtility.h"

#include <cmath>

namespace game {

engine::Vector3 VectorUtility::FlatDirection(Vector3 a, Vector3 b) {
    Vector3 delta = FlatDelta(a, b);
    float length = delta.magnitude();
    // Avoids dividing by a length near zero.
    if (length <= 0.00001f)
        return Vector3{};
    return delta / length;
}

engine::Vector3 VectorUtility::FlatLookAngles(Vector3 a, Vector3 b) {
    Vector3 towards = FlatDelta(b, a);
    if (towards.magnitude() <= 0.00001f)
        return Vector3{};  // no direction: the identity rotation
    // With x as the first argument, +z is heading 0 and +x is 90.
    float heading = std::atan2(towards.x, towards.z) * engine::Mathf::Rad2Deg;
    if (heading < 0.0f)
        heading += 360.0f;
    // A tiny negative heading plus 360 can round to exactly 360, which becomes 0 here.
    if (heading >= 360.0f)
        heading -= 360.0f;
    return {0.0f, heading, 0.0f};
}

}  // namespace game
