/*
 * Paints each picture into a 24 by 24 RGBA buffer and turns it into a sprite. A Painter starts
 * fully transparent, its shape methods each pass an inside test to Fill, and Make hands the
 * finished pixels over. Shapes are given in pixel units with y growing by row, and their order
 * matters because later ones replace earlier ones. Each public method paints on its first call,
 * keeps the result in a function static and returns that same sprite afterwards.
 */
#include "world/looks/PlateMarks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
};

// A square picture painted with filled shapes, later shapes over earlier ones.
class Painter {
public:
    Painter() : pixels_(PlateMarks::kSize * PlateMarks::kSize * 4, 0) {}

    void Disc(float cx, float cy, float radius, Rgba c) {
        Fill(c,
             [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; });
    }
    void Box(float x0, float y0, float x1, float y1, Rgba c) {
        Fill(c, [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; });
    }
    // The corners come as x, y pairs. A point is inside when it lies on the same side of all three
    // edges, so the corners may run in either direction; points on an edge count as inside.
    void Triangle(std::array<float, 6> p, Rgba c) {
        Fill(c, [p](float x, float y) {
            auto side = [&](int a, int b) {
                return (p[b * 2] - p[a * 2]) * (y - p[a * 2 + 1]) -
                       (p[b * 2 + 1] - p[a * 2 + 1]) * (x - p[a * 2]);
            };
            const float d0 = side(0, 1), d1 = side(1, 2), d2 = side(2, 0);
            return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
        });
    }
    // A five-pointed star around the centre.
    void Star(float cx, float cy, float outer, float inner, Rgba c) {
        Fill(c, [=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Angle 0 points towards row 0 and grows towards larger x, which puts one tip of the
            // star straight at the first row.
            float angle = std::atan2(dx, -dy);
            const float sector = 2.0f * 3.14159265f / 5.0f;
            // atan2 can be negative and fmod keeps the sign, so a full turn is added first. The
            // result is the position within one 72 degree sector, from 0 up to 1.
            angle = std::fmod(angle + 2.0f * 3.14159265f, sector) / sector;
            // The rim is at outer on a sector's border and at inner in its middle. With outer 11.5
            // and inner 5, position 0 gives 11.5, 0.25 gives 8.25 and 0.5 gives 5.
            const float edge = inner + (outer - inner) * std::fabs(1.0f - 2.0f * angle);
            return r <= edge;
        });
    }
    engine::ui::SpritePtr Make(const std::string& name) {
        return engine::ui::Sprite::FromPixels(name, PlateMarks::kSize, PlateMarks::kSize, pixels_);
    }

private:
    template <class Inside>
    void Fill(Rgba c, Inside inside) {
        for (int y = 0; y < PlateMarks::kSize; ++y) {
            for (int x = 0; x < PlateMarks::kSize; ++x) {
                // Tests the pixel's centre, hence the half. A disc of radius 1.2 at (16, 7) thus
                // covers exactly four pixels, columns 15 and 16 in rows 6 and 7. Colours are
                // written over, alpha included, with no blending.
                if (inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) {
                    std::uint8_t* p = &pixels_[static_cast<std::size_t>((y * PlateMarks::kSize + x) * 4)];
                    p[0] = c.r;
                    p[1] = c.g;
                    p[2] = c.b;
                    p[3] = c.a;
                }
            }
        }
    }

    std::vector<std::uint8_t> pixels_;
};

constexpr Rgba kOutline{40, 28, 12, 255};

}  // namespace

engine::ui::SpritePtr PlateMarks::Bird() {
    static const engine::ui::SpritePtr sprite = [] {
        Painter p;
        p.Disc(11.0f, 14.0f, 8.5f, kOutline);
        p.Disc(11.0f, 14.0f, 7.5f, {255, 214, 40, 255});
        // The head's outline comes after the body, so it also draws a dark line where the two
        // overlap.
        p.Disc(15.0f, 8.0f, 5.5f, kOutline);
        p.Disc(15.0f, 8.0f, 4.5f, {255, 226, 70, 255});
        p.Triangle({19.0f, 6.5f, 23.5f, 8.5f, 19.0f, 10.5f}, {245, 120, 20, 255});
        p.Disc(16.0f, 7.0f, 1.2f, kOutline);
        return p.Make("PlateMarkBird");
    }();
    return sprite;
}

engine::ui::SpritePtr PlateMarks::PartyLeader() {
    static const engine::ui::SpritePtr sprite = [] {
        Painter p;
        const Rgba gold{250, 200, 40, 255};
        p.Box(3.0f, 15.0f, 21.0f, 20.0f, gold);
        // The three spikes reach down to 16, one pixel into the band that starts at 15, so no gap
        // shows between them.
        p.Triangle({3.0f, 16.0f, 3.0f, 5.0f, 9.0f, 16.0f}, gold);
        p.Triangle({7.0f, 16.0f, 12.0f, 3.0f, 17.0f, 16.0f}, gold);
        p.Triangle({15.0f, 16.0f, 21.0f, 5.0f, 21.0f, 16.0f}, gold);
        p.Disc(12.0f, 17.5f, 1.5f, {200, 30, 30, 255});
        return p.Make("PlateMarkPartyLeader");
    }();
    return sprite;
}

engine::ui::SpritePtr PlateMarks::Rank(int rank) {
    // All four stars are painted on the first call, whichever rank is asked for. Slot 0 is the
    // fallback: rank 2 reads slot 2, while 0, -1 or 7 read slot 0.
    static const std::array<engine::ui::SpritePtr, 4> sprites = [] {
        const std::array<Rgba, 4> colors{
            {{90, 150, 240, 255}, {250, 200, 40, 255}, {200, 205, 215, 255}, {205, 125, 60, 255}}};
        std::array<engine::ui::SpritePtr, 4> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            Painter p;
            p.Star(12.0f, 12.5f, 11.5f, 5.0f, kOutline);
            p.Star(12.0f, 12.5f, 10.0f, 4.2f, colors[i]);
            made[i] = p.Make("PlateMarkRank" + std::to_string(i));
        }
        return made;
    }();
    return sprites[rank >= 1 && rank <= 3 ? static_cast<std::size_t>(rank) : 0];
}

engine::ui::SpritePtr PlateMarks::SpecialClan() {
    static const engine::ui::SpritePtr sprite = [] {
        Painter p;
        p.Box(4.0f, 3.0f, 20.0f, 13.0f, kOutline);
        p.Triangle({4.0f, 12.0f, 20.0f, 12.0f, 12.0f, 22.5f}, kOutline);
        p.Box(5.5f, 4.5f, 18.5f, 12.5f, {150, 40, 170, 255});
        // Starts at 12, above the inner box's lower edge at 12.5, so the outline colour does not
        // show through as a line across the badge.
        p.Triangle({5.5f, 12.0f, 18.5f, 12.0f, 12.0f, 20.5f}, {150, 40, 170, 255});
        p.Box(11.0f, 5.0f, 13.0f, 18.0f, {240, 230, 250, 255});
        p.Box(8.0f, 8.0f, 16.0f, 10.0f, {240, 230, 250, 255});
        return p.Make("PlateMarkSpecialClan");
    }();
    return sprite;
}

}  // namespace game
