/*
 * Draws simple item icons in code, without any picture files. An item's name picks a family by the
 * longest family word it contains, and that family supplies a colour and a test for whether a
 * point lies inside its shape. Each pixel is then tested at its centre and written as shaded fill,
 * dark rim or transparent background. Shapes use coordinates from 0 to 1, so the same table serves
 * any icon size.
 */
#include "content/packer/ItemIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace packer {

namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
};

// Distance from p to the segment a-b.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
    // Projects p onto the line and clamps to the ends, so a limit on the distance gives a bar with
    // rounded ends, twice the limit wide: 0.09 makes a blade 0.18 across. The two ends must
    // differ, or the division is by zero.
    const float dx = bx - ax;
    const float dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Each family: its colour and whether a point (0-1 across, 0-1 down) is inside its shape.
struct Family {
    const char* word;
    Rgba colour;
    std::function<bool(float, float)> inside;
};

const std::vector<Family>& Families() {
    // Built once and kept for the whole run, so a pointer to an entry stays valid after the call.
    static const std::vector<Family> families = {
        {"2hsword",
         {200, 210, 225, 255},
         [](float x, float y) { return Segment(x, y, 0.15f, 0.85f, 0.88f, 0.12f) < 0.09f; }},
        {"sword",
         {205, 215, 228, 255},
         [](float x, float y) {
             // The long bar is the blade and the short one, at right angles to it, the guard.
             return Segment(x, y, 0.22f, 0.78f, 0.85f, 0.15f) < 0.07f ||
                    Segment(x, y, 0.12f, 0.62f, 0.38f, 0.88f) < 0.05f;
         }},
        {"dagger",
         {190, 200, 215, 255},
         [](float x, float y) {
             return Segment(x, y, 0.3f, 0.7f, 0.75f, 0.25f) < 0.06f ||
                    Segment(x, y, 0.2f, 0.6f, 0.4f, 0.8f) < 0.05f;
         }},
        {"axe",
         {170, 150, 120, 255},
         [](float x, float y) {
             return Segment(x, y, 0.25f, 0.9f, 0.65f, 0.1f) < 0.05f ||
                    std::hypot(x - 0.68f, y - 0.28f) < 0.2f;
         }},
        {"mace",
         {160, 160, 170, 255},
         [](float x, float y) {
             return Segment(x, y, 0.25f, 0.88f, 0.6f, 0.35f) < 0.05f ||
                    std::hypot(x - 0.66f, y - 0.28f) < 0.17f;
         }},
        {"shield",
         {150, 110, 60, 255},
         [](float x, float y) { return std::hypot(x - 0.5f, (y - 0.45f) * 0.9f) < 0.36f && y < 0.9f; }},
        {"bow",
         {160, 110, 60, 255},
         [](float x, float y) {
             // The bow is the right half of a ring with radii 0.37 to 0.47, and the thin upright
             // bar closes it as the string.
             const float r = std::hypot(x - 0.2f, y - 0.5f);
             return (std::abs(r - 0.42f) < 0.05f && x > 0.2f) ||
                    Segment(x, y, 0.2f, 0.08f, 0.2f, 0.92f) < 0.02f;
         }},
        {"staff",
         {150, 100, 200, 255},
         [](float x, float y) {
             return Segment(x, y, 0.3f, 0.92f, 0.62f, 0.2f) < 0.05f ||
                    std::hypot(x - 0.66f, y - 0.16f) < 0.12f;
         }},
        {"helmet",
         {150, 120, 80, 255},
         [](float x, float y) {
             return (std::hypot(x - 0.5f, y - 0.58f) < 0.36f && y < 0.62f) ||
                    (y > 0.58f && y < 0.7f && x > 0.12f && x < 0.88f);
         }},
        {"pauldron",
         {140, 105, 70, 255},
         [](float x, float y) {
             return (x > 0.25f && x < 0.75f && y > 0.25f && y < 0.88f) ||
                    (y > 0.25f && y < 0.42f && x > 0.1f && x < 0.9f);
         }},
        {"pads",
         {130, 95, 60, 255},
         [](float x, float y) {
             // A band at the waist, then two legs with a gap from 0.46 to 0.54 between them.
             return (y > 0.15f && y < 0.35f && x > 0.25f && x < 0.75f) ||
                    (((x > 0.25f && x < 0.46f) || (x > 0.54f && x < 0.75f)) && y >= 0.35f && y < 0.88f);
         }},
        {"boots",
         {120, 85, 55, 255},
         [](float x, float y) {
             return (x > 0.3f && x < 0.55f && y > 0.15f && y < 0.8f) ||
                    (x > 0.3f && x < 0.82f && y > 0.62f && y < 0.82f);
         }},
        {"gloves",
         {135, 100, 65, 255},
         [](float x, float y) {
             return std::hypot(x - 0.5f, y - 0.6f) < 0.25f ||
                    (y > 0.2f && y < 0.55f && std::fmod(x * 8.f, 2.f) < 1.2f && x > 0.25f && x < 0.75f);
         }},
        {"coins",
         {240, 200, 70, 255},
         [](float x, float y) {
             // Dividing the horizontal distance by 1.4 flattens the circle into a coin about 0.24
             // by 0.17 in half-width and half-height.
             return std::hypot((x - 0.4f) / 1.4f, y - 0.62f) < 0.17f ||
                    std::hypot((x - 0.6f) / 1.4f, y - 0.42f) < 0.17f;
         }},
        {"ring",
         {230, 190, 80, 255},
         [](float x, float y) { return std::abs(std::hypot(x - 0.5f, y - 0.55f) - 0.26f) < 0.07f; }},
        {"earring",
         {230, 200, 120, 255},
         [](float x, float y) {
             return std::abs(std::hypot(x - 0.5f, y - 0.4f) - 0.2f) < 0.05f ||
                    std::hypot(x - 0.5f, y - 0.72f) < 0.1f;
         }},
        {"necklace",
         {120, 200, 150, 255},
         [](float x, float y) {
             return (std::abs(std::hypot(x - 0.5f, y - 0.3f) - 0.32f) < 0.04f && y > 0.3f) ||
                    std::hypot(x - 0.5f, y - 0.72f) < 0.12f;
         }},
        {"belt",
         {140, 100, 60, 255},
         [](float x, float y) {
             return (y > 0.4f && y < 0.6f && x > 0.06f && x < 0.94f) ||
                    (std::abs(x - 0.5f) < 0.12f && std::abs(y - 0.5f) < 0.16f);
         }},
        {"potion_hp",
         {215, 45, 45, 255},
         [](float x, float y) {
             // The neck reaches down to 0.45 while the round body starts at 0.37, so the two
             // overlap without a gap.
             return std::hypot(x - 0.5f, y - 0.64f) < 0.27f ||
                    (std::abs(x - 0.5f) < 0.09f && y > 0.14f && y < 0.45f);
         }},
        {"potion_mp",
         {50, 90, 220, 255},
         [](float x, float y) {
             return std::hypot(x - 0.5f, y - 0.64f) < 0.27f ||
                    (std::abs(x - 0.5f) < 0.09f && y > 0.14f && y < 0.45f);
         }},
        {"scroll",
         {225, 205, 150, 255},
         [](float x, float y) {
             return (x > 0.22f && x < 0.78f && y > 0.2f && y < 0.8f) ||
                    ((std::abs(y - 0.2f) < 0.08f || std::abs(y - 0.8f) < 0.08f) && x > 0.15f && x < 0.85f);
         }},
        {"costume",
         {90, 160, 120, 255},
         [](float x, float y) {
             return (x > 0.28f && x < 0.72f && y > 0.2f && y < 0.9f) ||
                    (y > 0.2f && y < 0.5f && x > 0.1f && x < 0.9f);
         }},
        {"stone",
         {160, 60, 190, 255},
         [](float x, float y) { return std::abs(x - 0.5f) + std::abs(y - 0.5f) * 0.8f < 0.38f; }},
    };
    return families;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> DrawItemIcon(const std::string& name, int size) {
    // The most specific family first: "2hsword" before "sword", "earring" before "ring".
    const Family* family = nullptr;
    std::size_t best = 0;
    for (const Family& f : Families()) {
        const std::size_t length = std::string(f.word).size();
        // The match is case-sensitive and may sit anywhere in the name. Equal lengths keep the
        // earlier entry, so a name with both "sword" and "staff" draws a sword.
        if (name.find(f.word) != std::string::npos && length > best) {
            family = &f;
            best = length;
        }
    }
    if (family == nullptr) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> rgba;
    // Four bytes a pixel, rows from the top: pixel (x, y) starts at (y * size + x) * 4, and size
    // 64 takes 16384 bytes. Widening first keeps the product out of int.
    rgba.reserve(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half moves the sample to the pixel's centre: at size 64 the first column reads
            // 0.0078 and the last 0.9922, so both edges are treated alike.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            const bool in = family->inside(u, v);
            // A dark rim one pixel outside the shape keeps it readable on any slot.
            const float step = 1.f / static_cast<float>(size);
            // Tests the four direct neighbours, not the diagonal ones. A shape that reaches the
            // image's edge has no rim there, since no pixel lies beyond it.
            const bool rim = !in && (family->inside(u + step, v) || family->inside(u - step, v) ||
                                     family->inside(u, v + step) || family->inside(u, v - step));
            if (in) {
                // Lighter towards the top-left, as if lit from there.
                const float light = 1.15f - 0.35f * (u + v) / 2.f;
                auto shade = [light](std::uint8_t c) {
                    // The clamp is needed before the cast, as bright colours overshoot: 240 * 1.15
                    // is 276, which does not fit a byte.
                    return static_cast<std::uint8_t>(std::clamp(static_cast<float>(c) * light, 0.f, 255.f));
                };
                rgba.insert(rgba.end(),
                            {shade(family->colour.r), shade(family->colour.g), shade(family->colour.b), 255});
            } else if (rim) {
                rgba.insert(rgba.end(), {12, 10, 8, 255});
            } else {
                rgba.insert(rgba.end(), {0, 0, 0, 0});
            }
        }
    }
    return rgba;
}

}  // namespace packer
