/*
 * Paints a fixed set of pictures in memory, pixel by pixel, and hands them out by name. A painter
 * function makes a Raster, lays its layers from back to front and ends with Finish, which turns
 * float pixels into bytes and attaches the name and insets. Painters() ties names to painters, and
 * DrawAll, Names and Draw all walk that one table. The scenes get their irregular shapes from
 * integer hashes with fixed seeds, so a repeated call gives the same pixels.
 */
#include "core/ui/theme/ThemeArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "core/ui/theme/Palette.h"

namespace game::theme_art {

namespace {

using engine::Color;
using engine::ui::RectOffset;
using namespace game::palette;

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// Alpha is kept, so a see-through colour can be lit or shaded without changing how much shows
// behind it. Brightening saturates: a channel of 0.9 scaled by 1.3 gives 1, not 1.17.
Color Scale(Color c, float k) {
    return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a};
}

// Blends alpha too and does not clamp t; callers pass 0 to 1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Adds light: `b` is scaled by `k` and its alpha ignored, while the pixel keeps its own alpha.
Color Add(Color a, Color b, float k) {
    return {Clamp01(a.r + b.r * k), Clamp01(a.g + b.g * k), Clamp01(a.b + b.b * k), a.a};
}

// Pixels in floats while drawing, bytes when done.
class Raster {
public:
    Raster(int width, int height) : w(width), h(height), px_(static_cast<std::size_t>(width) * height) {}

    // No bounds check: a column past the edge would land in the next row. Use Put for shapes that
    // may overhang.
    Color& At(int x, int y) { return px_[static_cast<std::size_t>(y) * w + x]; }
    void Put(int x, int y, Color c) {
        if (x >= 0 && y >= 0 && x < w && y < h) {
            At(x, y) = c;
        }
    }

    // Writes r, g, b, a per pixel, row by row from the top. The clamp comes before the cast
    // because a value above 255 would wrap around in a byte; 0.5 becomes 127.5 and rounds to 128.
    Picture Finish(std::string name, RectOffset border, RectOffset textArea) const {
        Picture out;
        out.name = std::move(name);
        out.width = w;
        out.height = h;
        out.border = border;
        out.textArea = textArea;
        out.rgba.reserve(px_.size() * 4);
        for (const Color& c : px_) {
            for (float v : {c.r, c.g, c.b, c.a}) {
                out.rgba.push_back(static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.f)));
            }
        }
        return out;
    }

    const int w;
    const int h;

private:
    std::vector<Color> px_;
};

RectOffset Even(float v) {
    return {v, v, v, v};
}

// A framed shape: corners cut by `chamfer`, `bands` from the edge inwards, then a face shading from
// `faceTop` to `faceBottom`. With a bevel the bands are lit on the top and left and shaded on the
// bottom and right, so the frame reads as raised (or sunk, with a negative bevel).
struct Frame {
    // Measured along both edges together: a pixel is cut when its steps from the two nearest edges
    // add up to less than this.
    int chamfer = 0;
    // One pixel per entry, the outermost first. Left empty, the face fills the whole shape.
    std::vector<Color> bands{};
    // A share of brightness: 0.18 scales the lit sides by 1.18 and the shaded ones by 0.82.
    float bevel = 0.f;
    Color faceTop{};
    Color faceBottom{};
};

// Writes every pixel of the raster, so it has to come before any ornament.
void DrawFrame(Raster& r, const Frame& f) {
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            const int top = y, left = x, bottom = r.h - 1 - y, right = r.w - 1 - x;
            // Steps to the nearest corner, counted along the edges. With a chamfer of 5, pixel (2,
            // 2) has 4 and is cleared, while (2, 3) has 5 and is the first one kept.
            const int corner = std::min(top, bottom) + std::min(left, right);
            if (corner < f.chamfer) {
                r.At(x, y) = Color::clear();
                continue;
            }
            // The last term makes the cut corner count as an edge, so the bands follow the
            // diagonal instead of breaking off there. Pixel (2, 3) with a chamfer of 5 gets depth
            // 0, the outermost band.
            const int depth = std::min({top, bottom, left, right, corner - f.chamfer});
            if (depth < static_cast<int>(f.bands.size())) {
                // On the diagonals through the top right and bottom left corners both distances
                // are equal, so neither flag is set and the band keeps its plain colour where
                // light turns to shade.
                const bool lit = std::min(top, left) < std::min(bottom, right);
                const bool shaded = std::min(bottom, right) < std::min(top, left);
                const float k = lit ? 1.f + f.bevel : shaded ? 1.f - f.bevel : 1.f;
                r.At(x, y) = Scale(f.bands[depth], k);
            } else {
                // The blend runs over the full height, bands included: in a 64-row picture with
                // six bands the face starts at 6/63, not at 0. The height must be at least 2.
                r.At(x, y) =
                    Mix(f.faceTop, f.faceBottom, static_cast<float>(y) / static_cast<float>(r.h - 1));
            }
        }
    }
}

// A small gold diamond, the ornament of frame corners and bar ends.
void Stud(Raster& r, int cx, int cy, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            // Counting steps rather than straight distance gives the diamond shape.
            const int d = std::abs(dx) + std::abs(dy);
            if (d > radius) {
                continue;
            }
            // The rim is outline; inside it, pixels up and to the left of the centre are lighter,
            // matching the light on the frames.
            Color c = d == radius ? kOutline : dx + dy < 0 ? kGoldLight : kGold;
            // Studs wider than radius 2 get a dark heart of five pixels; smaller ones would have
            // little gold left around it.
            if (d <= 1 && radius > 2) {
                c = kGoldDark;
            }
            r.Put(cx + dx, cy + dy, c);
        }
    }
}

Picture Panel() {
    Raster r(64, 64);
    // The bare kPanel is the picture's name, as this namespace's constant hides the palette's; the
    // colour needs its prefix.
    DrawFrame(r, {.chamfer = 5,
                  .bands = {kOutline, kGoldDark, kGold, kGold, kGoldDark, kOutline},
                  .bevel = 0.18f,
                  .faceTop = palette::kPanel,
                  .faceBottom = kPanelDeep});
    // Six bands fill depths 0 to 5, so row and column 6 are the first of the face. Starting at 7
    // keeps pixel (6, 6), where the lines would cross, from being brightened twice.
    for (int i = 7; i < 57; ++i) {
        // A faint line of light inside the frame's top and left.
        r.At(i, 6) = Scale(r.At(i, 6), 1.35f);
        r.At(6, i) = Scale(r.At(6, i), 1.35f);
    }
    // With radius 5 the studs cover 5 to 15 and 48 to 58, inside the 16-pixel border, so slicing
    // keeps them in the unstretched corners.
    for (auto [x, y] : {std::pair{10, 10}, {53, 10}, {10, 53}, {53, 53}}) {
        Stud(r, x, y, 5);
    }
    return r.Finish(kPanel, Even(16.f), Even(16.f));
}

Picture TitleBar() {
    Raster r(48, 44);
    // With no bands or chamfer this shades the whole bar; the lines below are painted over it.
    DrawFrame(r, {.faceTop = palette::kTitleBar, .faceBottom = kTitleBarDeep});
    for (int x = 0; x < r.w; ++x) {
        r.At(x, 0) = Scale(palette::kTitleBar, 1.3f);
        r.At(x, r.h - 3) = kGoldDark;
        r.At(x, r.h - 2) = kGold;
        r.At(x, r.h - 1) = kOutline;
    }
    // The height less the three bottom lines centres the studs on row 20. Columns 8 and 39 mirror
    // each other and fit within the 16-pixel side borders.
    Stud(r, 8, (r.h - 3) / 2, 4);
    Stud(r, r.w - 9, (r.h - 3) / 2, 4);
    return r.Finish(kTitleBar, {.left = 16.f, .right = 16.f, .top = 0.f, .bottom = 0.f},
                    {.left = 16.f, .right = 16.f, .top = 1.f, .bottom = 3.f});
}

// A button's look in one state: raised with a rim, lit from above; pressed sinks it.
Picture Button(const char* name, Color face, Color rim, bool pressed, bool glow, float shade) {
    Raster r(48, 48);
    // Glow wins over the pressed shading: the inner band becomes 60% gold and 40% face.
    const Color inner = glow ? Mix(kGold, face, 0.4f) : Scale(face, pressed ? 0.7f : 1.3f);
    // Pressing turns both the bevel and the face gradient upside down. With a shade of 0.1 the
    // face runs from 1.1 down to 0.9 when raised, and from 0.9 up to 1.1 when pressed.
    DrawFrame(r, {.chamfer = 3,
                  .bands = {kOutline, rim, inner},
                  .bevel = pressed ? -0.2f : 0.2f,
                  .faceTop = Scale(face, pressed ? 1.f - shade : 1.f + shade),
                  .faceBottom = Scale(face, pressed ? 1.f + shade : 1.f - shade)});
    return r.Finish(name, Even(12.f), Even(3.f));
}

Picture Field(const char* name, Color face, Color rim) {
    Raster r(32, 32);
    DrawFrame(r, {.chamfer = 2,
                  .bands = {rim, Scale(rim, 0.75f), kOutline},
                  .bevel = -0.15f,
                  .faceTop = face,
                  .faceBottom = face});
    // Sunk: the top edge casts a shadow inside.
    for (int x = 4; x < r.w - 4; ++x) {
        // Row 3 is the first one inside the three bands, so adding or removing a band means moving
        // this row.
        r.At(x, 3) = Scale(face, 0.6f);
    }
    return r.Finish(name, Even(8.f), Even(4.f));
}

Picture Tab(const char* name, Color face, Color rim) {
    Raster r(32, 32);
    DrawFrame(r, {.chamfer = 2,
                  .bands = {kOutline, rim},
                  .bevel = 0.2f,
                  .faceTop = Scale(face, 1.1f),
                  .faceBottom = Scale(face, 0.9f)});
    return r.Finish(name, Even(8.f), Even(2.f));
}

Picture TabMark() {
    Raster r(24, 6);
    // One colour per row; the count must match the raster's height of 6.
    const Color rows[] = {kGoldLight, kGold, kGold, kGold, kGoldDark, kOutline};
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            // Opacity climbs from 1/8 at the outer column to 1 at the eighth. That equals the
            // 8-pixel side borders, so the stretched middle is fully opaque.
            const float fade = std::min(1.f, static_cast<float>(std::min(x, r.w - 1 - x) + 1) / 8.f);
            r.At(x, y) = rows[y].WithAlpha(fade);
        }
    }
    return r.Finish(kTabMark, {.left = 8.f, .right = 8.f, .top = 0.f, .bottom = 0.f}, {});
}

Picture Chosen() {
    Raster r(32, 32);
    // The two inner gold bands fade at 0.45 and 0.2 into the clear face, giving a soft inner edge.
    // The bevel changes their brightness but not their alpha.
    DrawFrame(r, {.chamfer = 2,
                  .bands = {kOutline, kGoldLight, kGold, kGold.WithAlpha(0.45f), kGold.WithAlpha(0.2f)},
                  .bevel = 0.1f,
                  .faceTop = Color::clear(),
                  .faceBottom = Color::clear()});
    return r.Finish(kChosen, Even(8.f), {});
}

Picture Check() {
    Raster r(16, 16);
    DrawFrame(r, {.chamfer = 2,
                  .bands = {kOutline, kGoldLight},
                  .bevel = 0.1f,
                  .faceTop = Scale(kGold, 1.1f),
                  .faceBottom = kGoldDark});
    return r.Finish(kCheck, {}, {});
}

Picture Gauge() {
    Raster r(16, 12);
    DrawFrame(
        r, {.chamfer = 1, .bands = {kFieldRim, kOutline}, .faceTop = kGaugeBack, .faceBottom = kGaugeBack});
    return r.Finish(kGauge, Even(4.f), Even(2.f));
}

// White shading, tinted by the image's colour (gold for downloads, green for a server's load).
Picture GaugeFill() {
    Raster r(16, 12);
    for (int y = 0; y < r.h; ++y) {
        // The top row is a full white highlight; below it the shade falls from about 0.93 in row 1
        // to 0.7 in the last row.
        const float k = y == 0 ? 1.f : 0.95f - 0.25f * static_cast<float>(y) / static_cast<float>(r.h - 1);
        for (int x = 0; x < r.w; ++x) {
            r.At(x, y) = Color(k, k, k, 1.f);
        }
    }
    return r.Finish(kGaugeFill, {}, {});
}

// --- backgrounds: dark scenes behind the start, login and character screens ---

constexpr int kBackgroundWidth = 960;
// The scenes place their parts in pixels of this size, such as column 480 for the middle, so a
// change here means moving those numbers too.
constexpr int kBackgroundHeight = 540;

// Mixes two numbers into a repeatable scramble. Unsigned arithmetic wraps by definition, so the
// overflowing products are intended and give the same result on every platform.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// Takes the low 24 bits, which a float holds exactly; the result covers 0 to 1, both ends
// included.
float Unit(std::uint32_t h) {
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smooth noise along one axis, in 0..1.
float Noise1(float x, std::uint32_t seed) {
    const float i = std::floor(x);
    const float t = x - i;
    // Eases the step so the slope is zero at whole numbers, which hides the joins between cells.
    // For x = 2.5 the result lies halfway between the values of 2 and 3.
    const float s = t * t * (3.f - 2.f * t);
    // Goes through int first, as turning a negative float straight into an unsigned type is
    // undefined. The right end of one cell hashes the same number as the left end of the next, so
    // the curve has no jumps.
    const auto a = Unit(Hash(static_cast<std::uint32_t>(static_cast<int>(i)), seed));
    const auto b = Unit(Hash(static_cast<std::uint32_t>(static_cast<int>(i) + 1), seed));
    return a + (b - a) * s;
}

// A ridge line: a few octaves of noise, 0..1.
float Ridge(float x, std::uint32_t seed) {
    // The weights add up to 1, which keeps the sum in 0..1. One call uses `seed` to `seed + 2`, so
    // give the ranges of a scene seeds at least 3 apart.
    return 0.55f * Noise1(x / 90.f, seed) + 0.3f * Noise1(x / 37.f, seed + 1) +
           0.15f * Noise1(x / 13.f, seed + 2);
}

// Needs at least one stop, in rising order. Outside the stops the nearest end colour holds: a
// gradient ending at 0.7 stays flat below that.
Color VerticalGradient(const std::vector<std::pair<float, Color>>& stops, float t) {
    if (t <= stops.front().first) {
        return stops.front().second;
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            // Not zero even for two stops at the same place: `t` is already known to lie above the
            // previous stop and at or below this one.
            const float span = stops[i].first - stops[i - 1].first;
            return Mix(stops[i - 1].second, stops[i].second, (t - stops[i - 1].first) / span);
        }
    }
    return stops.back().second;
}

// Darkens towards the corners, drawing the eye to the middle where the panels sit.
void Vignette(Raster& r, float strength) {
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            // Runs from -1 to 1 across the picture. The halved sum of squares is 1 in a corner and
            // 0.5 in the middle of an edge, so a strength of 0.55 leaves 45% and about 72% of the
            // light there.
            const float dx = (static_cast<float>(x) / static_cast<float>(r.w) - 0.5f) * 2.f;
            const float dy = (static_cast<float>(y) / static_cast<float>(r.h) - 0.5f) * 2.f;
            r.At(x, y) = Scale(r.At(x, y), 1.f - strength * std::min(1.f, (dx * dx + dy * dy) * 0.5f));
        }
    }
}

// Covers every pixel, so a scene starts with it.
void Sky(Raster& r, const std::vector<std::pair<float, Color>>& stops) {
    for (int y = 0; y < r.h; ++y) {
        const Color c = VerticalGradient(stops, static_cast<float>(y) / static_cast<float>(r.h - 1));
        for (int x = 0; x < r.w; ++x) {
            r.At(x, y) = c;
        }
    }
}

void Stars(Raster& r, float belowFraction, std::uint32_t seed) {
    // When this comes out as 0 the loop does not run, and the division by it below is not reached.
    const int limit = static_cast<int>(static_cast<float>(r.h) * belowFraction);
    for (int y = 0; y < limit; ++y) {
        for (int x = 0; x < r.w; ++x) {
            const std::uint32_t h = Hash(static_cast<std::uint32_t>(x + y * r.w), seed);
            // Two of 1024 values pass, so about one pixel in 512 becomes a star. The brightness
            // uses the bits above these ten, so it does not depend on the test.
            if ((h & 0x3FF) < 2) {
                const float k =
                    0.12f + 0.12f * Unit(h >> 10) * (1.f - static_cast<float>(y) / static_cast<float>(limit));
                r.At(x, y) = Add(r.At(x, y), Color(0.85f, 0.9f, 1.f), k);
            }
        }
    }
}

// A soft round light added around a point.
void Glow(Raster& r, float cx, float cy, float radius, Color light, float strength) {
    // The box around the circle is cut to the raster, so the centre may lie on or beyond an edge.
    // The radius must be above zero.
    const int x0 = std::max(0, static_cast<int>(cx - radius)),
              x1 = std::min(r.w, static_cast<int>(cx + radius) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - radius)),
              y1 = std::min(r.h, static_cast<int>(cy + radius) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            const float d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d < 1.f) {
                // Squared falloff: halfway out the light has a quarter of its strength, and it
                // reaches zero at the rim without a visible edge.
                r.At(x, y) = Add(r.At(x, y), light, strength * (1.f - d) * (1.f - d));
            }
        }
    }
}

// Fills below a ridge line with `color`, a little lighter along the crest.
void Range(Raster& r, std::uint32_t seed, float base, float height, Color color) {
    for (int x = 0; x < r.w; ++x) {
        // A ridge value of 0 puts the crest at `base`, 1 lifts it by `height`. For 0.70 and 0.26
        // on 540 rows it moves between rows 378 and about 238.
        const float crest = static_cast<float>(r.h) * (base - height * Ridge(static_cast<float>(x), seed));
        for (int y = std::max(0, static_cast<int>(crest)); y < r.h; ++y) {
            // A crest at 300.4 starts the fill at row 300 and lights rows 300 and 301; row 302
            // gets the plain colour.
            r.At(x, y) = static_cast<float>(y) - crest < 1.f ? Scale(color, 1.3f) : color;
        }
    }
}

// The right and bottom ends are excluded, and parts outside the raster are dropped. An end at or
// before its start paints nothing.
void FillRect(Raster& r, int x0, int y0, int x1, int y1, Color c) {
    for (int y = std::max(0, y0); y < std::min(r.h, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(r.w, x1); ++x) {
            r.At(x, y) = c;
        }
    }
}

Picture StartBackground() {
    Raster r(kBackgroundWidth, kBackgroundHeight);
    Sky(r, {{0.f, Color::FromBytes(4, 6, 12)},
            {0.45f, Color::FromBytes(12, 17, 31)},
            {0.7f, Color::FromBytes(27, 35, 54)}});
    Stars(r, 0.62f, 7);
    // Two lights on one centre: a wide faint halo, then a small brighter disc.
    Glow(r, 750.f, 110.f, 160.f, Color::FromBytes(36, 44, 66), 0.5f);
    Glow(r, 750.f, 110.f, 26.f, Color::FromBytes(56, 62, 78), 0.8f);
    // Farthest range first: each later one sits lower, is darker and covers the foot of the one
    // before.
    Range(r, 11, 0.70f, 0.26f, Color::FromBytes(18, 24, 38));
    Range(r, 23, 0.80f, 0.20f, Color::FromBytes(11, 15, 25));
    Range(r, 31, 0.93f, 0.16f, Color::FromBytes(5, 7, 12));
    Vignette(r, 0.55f);
    return r.Finish(kStartBackground, {}, {});
}

Picture LoginBackground() {
    Raster r(kBackgroundWidth, kBackgroundHeight);
    Sky(r, {{0.f, Color::FromBytes(8, 6, 14)},
            {0.4f, Color::FromBytes(26, 14, 30)},
            {0.68f, Color::FromBytes(58, 28, 24)}});
    Stars(r, 0.35f, 13);
    Glow(r, 740.f, 370.f, 330.f, Color::FromBytes(64, 30, 16), 0.5f);
    // Long thin clouds drifting across the dusk.
    for (int y = 60; y < 300; ++y) {
        for (int x = 0; x < r.w; ++x) {
            // The second factor depends on the row alone, which stretches the clouds sideways; the
            // row term in the first slants them.
            const float band = Noise1(static_cast<float>(x) / 210.f + static_cast<float>(y) * 0.012f, 41) *
                               Noise1(static_cast<float>(y) / 26.f, 43);
            // Only the peaks of the product show. A band of 0.6 covers the sky by 0.3, and the
            // cover stops growing at 0.8.
            if (band > 0.45f) {
                r.At(x, y) =
                    Mix(r.At(x, y), Color::FromBytes(14, 8, 16), std::min(0.8f, (band - 0.45f) * 2.f));
            }
        }
    }
    Range(r, 17, 0.78f, 0.16f, Color::FromBytes(24, 12, 20));
    // A keep on its hill: walls, towers with battlements, a few lit windows.
    // Off to the right, clear of the login panel in the middle.
    const Color stone = Color::FromBytes(9, 6, 11);
    const int ground = 420;
    // The keep is written around column 480, and this moves all its parts together. A new part
    // must add it as well.
    const int shift = 270;
    // The hill is the upper part of an ellipse centred on (750, 480), whose top is at row 390. At
    // the ground row it spans about 586 to 914, wider than the towers' 620 to 880, so no wall
    // hangs in the air.
    for (int y = ground - 30; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            const float dx = (static_cast<float>(x) - 480.f - static_cast<float>(shift)) / 220.f,
                        dy = (static_cast<float>(y) - 480.f) / 90.f;
            if (dx * dx + dy * dy < 1.f) {
                r.At(x, y) = stone;
            }
        }
    }
    FillRect(r, 380 + shift, 330, 580 + shift, ground, stone);
    for (auto [x0, x1, top] : {std::tuple{350, 400, 280}, {460, 500, 240}, {560, 610, 290}}) {
        FillRect(r, x0 + shift, top, x1 + shift, ground, stone);
        // Blocks 5 wide with gaps of 5 stand on the tower's top; a tower 50 wide gets five.
        for (int x = x0 + shift; x < x1 + shift; x += 10) {
            FillRect(r, x, top - 8, x + 5, top, stone);
        }
    }
    FillRect(r, 476 + shift, 212, 484 + shift, 240, stone);
    for (auto [x, y] : {std::pair{370, 300}, {478, 262}, {478, 290}, {420, 350}, {540, 352}, {584, 310}}) {
        FillRect(r, x + shift, y, x + shift + 3, y + 6, Color::FromBytes(92, 62, 24));
    }
    // Comes after the keep, so that this nearest range covers the foot of its hill.
    Range(r, 29, 0.95f, 0.12f, Color::FromBytes(5, 3, 7));
    Vignette(r, 0.5f);
    return r.Finish(kLoginBackground, {}, {});
}

Picture CharacterBackground() {
    Raster r(kBackgroundWidth, kBackgroundHeight);
    const int floorLine = 380;
    Sky(r, {{0.f, Color::FromBytes(10, 11, 17)},
            {0.7f, Color::FromBytes(22, 25, 37)},
            {1.f, Color::FromBytes(12, 13, 19)}});
    // Stone courses of the back wall.
    for (int y = 0; y < floorLine; ++y) {
        for (int x = 0; x < r.w; ++x) {
            const int course = y / 24;
            // Joints are 60 apart, and every second course is shifted by 30 so the upright joints
            // do not line up.
            const bool joint = y % 24 == 0 || (x + (course % 2) * 30) % 60 == 0;
            if (joint) {
                r.At(x, y) = Scale(r.At(x, y), 0.7f);
            }
        }
    }
    // Banners between the pillars.
    for (int cx : {210, 750}) {
        FillRect(r, cx - 34, 40, cx + 34, 250, Color::FromBytes(40, 14, 20));
        FillRect(r, cx - 34, 40, cx + 34, 46, Color::FromBytes(72, 56, 30));
        for (int y = 250; y < 270; ++y) {
            // Multiplying before dividing keeps the whole-number slope: 34 / 20 alone would be 1.
            // The tail narrows from 68 columns at row 250 to 4 at row 269.
            const int inset = (y - 250) * 34 / 20;
            FillRect(r, cx - 34 + inset, y, cx + 34 - inset, y + 1, Color::FromBytes(40, 14, 20));
        }
    }
    // Pillars, round: lit down the middle, dark at the sides.
    for (int cx : {110, 320, 640, 850}) {
        for (int x = cx - 30; x < cx + 30; ++x) {
            // Runs from -1 at the left side through 0 in the middle. The square leaves 30% of the
            // light at the left edge and all of it at the centre.
            const float u = static_cast<float>(x - cx) / 30.f;
            const Color c = Scale(Color::FromBytes(34, 38, 52), 1.f - 0.7f * u * u);
            FillRect(r, x, 0, x + 1, floorLine, c);
        }
        FillRect(r, cx - 40, 18, cx + 40, 30, Color::FromBytes(30, 33, 45));
        FillRect(r, cx - 40, floorLine - 16, cx + 40, floorLine, Color::FromBytes(26, 29, 40));
    }
    // The floor: darker, with its flags running towards the middle of the hall.
    for (int y = floorLine; y < r.h; ++y) {
        const float t = static_cast<float>(y - floorLine) / static_cast<float>(r.h - floorLine);
        for (int x = 0; x < r.w; ++x) {
            Color c = Mix(Color::FromBytes(20, 22, 31), Color::FromBytes(8, 9, 13), t);
            // Dividing by a value that grows downwards spreads the lines: they are 24 columns
            // apart at the wall and about 184 at the bottom. The 0.15 keeps the divisor above zero
            // in the first row.
            const float toward = (static_cast<float>(x) - 480.f) / (0.15f + t);
            if (std::fmod(std::abs(toward), 160.f) < 2.f || (y - floorLine) % 40 == 0) {
                c = Scale(c, 0.7f);
            }
            r.At(x, y) = c;
        }
    }
    // Where the character stands: a pool of light on the floor.
    for (int y = floorLine; y < r.h; ++y) {
        for (int x = 300; x < 660; ++x) {
            const float dx = (static_cast<float>(x) - 480.f) / 170.f,
                        dy = (static_cast<float>(y) - 450.f) / 45.f;
            // A squared distance, so the light fades slowly near the centre and quickly at the
            // rim. The ellipse reaches from column 310 to 650, inside the loop's range.
            const float d = dx * dx + dy * dy;
            if (d < 1.f) {
                r.At(x, y) = Add(r.At(x, y), Color::FromBytes(30, 34, 48), 1.f - d);
            }
        }
    }
    // Centred on the top edge, so just its lower half shows. Added after banners and pillars so
    // that it lights them too.
    Glow(r, 480.f, 0.f, 420.f, Color::FromBytes(26, 28, 38), 0.5f);
    Vignette(r, 0.5f);
    return r.Finish(kCharacterBackground, {}, {});
}

// Built on the first call and kept. The order here is the order of DrawAll and Names. An entry's
// key and the name its painter passes to Finish must be the same, since Draw searches by key while
// the picture carries the other.
const std::vector<std::pair<const char*, std::function<Picture()>>>& Painters() {
    static const std::vector<std::pair<const char*, std::function<Picture()>>> painters = {
        {kPanel, Panel},
        {kTitleBar, TitleBar},
        {kButton, [] { return Button(kButton, kBronze, kRim, false, false, 0.1f); }},
        {kButtonHover, [] { return Button(kButtonHover, kBronzeHover, kRimHover, false, true, 0.1f); }},
        {kButtonPressed,
         [] { return Button(kButtonPressed, kBronzePressed, kRimPressed, true, false, 0.1f); }},
        {kButtonDisabled, [] { return Button(kButtonDisabled, kStone, kRimDisabled, false, false, 0.08f); }},
        {kMain, [] { return Button(kMain, kGoldFace, kGoldLight, false, false, 0.08f); }},
        {kMainHover, [] { return Button(kMainHover, kGoldFaceHover, kRimHover, false, true, 0.08f); }},
        {kMainPressed, [] { return Button(kMainPressed, kGoldFacePressed, kGoldDark, true, false, 0.05f); }},
        {kMainDisabled, [] { return Button(kMainDisabled, kStoneLight, kRimDisabled, false, false, 0.05f); }},
        {kRefuse, [] { return Button(kRefuse, kRed, kRim, false, false, 0.1f); }},
        {kRefuseHover, [] { return Button(kRefuseHover, kRedHover, kRimHover, false, true, 0.1f); }},
        {kRefusePressed, [] { return Button(kRefusePressed, kRedPressed, kRimPressed, true, false, 0.1f); }},
        {kField, [] { return Field(kField, palette::kField, kFieldRim); }},
        {kFieldHover, [] { return Field(kFieldHover, palette::kField, kFieldRimHover); }},
        {kFieldFocus, [] { return Field(kFieldFocus, palette::kField, kGold); }},
        {kFieldDisabled, [] { return Field(kFieldDisabled, palette::kFieldDisabled, kRimDisabled); }},
        {kTab, [] { return Tab(kTab, palette::kTab, kTabRim); }},
        {kTabHover, [] { return Tab(kTabHover, palette::kTabHover, kTabRimHover); }},
        {kTabPressed, [] { return Tab(kTabPressed, palette::kTabPressed, kTabRim); }},
        {kTabMark, TabMark},
        {kChosen, Chosen},
        {kCheck, Check},
        {kGauge, Gauge},
        {kGaugeFill, GaugeFill},
        {kStartBackground, StartBackground},
        {kLoginBackground, LoginBackground},
        {kCharacterBackground, CharacterBackground},
    };
    return painters;
}

}  // namespace

std::vector<Picture> DrawAll() {
    std::vector<Picture> all;
    for (const auto& [name, paint] : Painters()) {
        all.push_back(paint());
    }
    return all;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& [name, paint] : Painters()) {
        names.emplace_back(name);
    }
    return names;
}

// Paints anew on every call, so a caller that needs the picture again should keep it. The
// comparison is by text, not by pointer.
Picture Draw(const std::string& name) {
    for (const auto& [n, paint] : Painters()) {
        if (name == n) {
            return paint();
        }
    }
    return {};
}

}  // namespace game::theme_art
