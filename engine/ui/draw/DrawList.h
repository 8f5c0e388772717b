// What one frame of UI looks like, independent of any presenter: coloured triangles (solid or
// textured by a sprite) and text runs, in drawing order, with the clip rectangle each obeys.
// Coordinates are UI space (pixels, origin bottom-left, y up).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

struct DrawVertex {
    Vector2 position;
    Vector2 uv;  // 0..1 across the sprite, (0,0) at its top-left
};

enum class DrawKind { Geometry, Text };

struct DrawCommand {
    DrawKind kind = DrawKind::Geometry;
    ObjectId source;           // the component that asked for it
    Color color;               // final colour, group alpha included
    std::optional<Rect> clip;  // screen area outside which nothing of this command shows
    Rect bounds;               // screen bounds of what is drawn

    // Geometry: a triangle list; without a sprite it is a solid fill.
    SpritePtr sprite;
    std::vector<DrawVertex> vertices;

    // Text: one styled run on one line, starting at `origin` (left end of the baseline).
    std::string text;
    float fontSize = 0.f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Vector2 origin;
    float width = 0.f;
};

struct DrawList {
    Vector2 screenSize;
    std::vector<DrawCommand> commands;
};

}  // namespace engine::ui
