/*
 * Builds the two sticks in code, without a prefab. Build makes a canvas, has MakeStick place a
 * disc and knob in each lower corner, then adds the controller and hands it both sticks. The disc
 * picture is computed once and shared by the backgrounds and knobs, which differ in size and
 * opacity.
 */
#include "world/camera/JoystickController.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "world/camera/Joystick.h"

namespace game {

namespace {

constexpr float kStickSize = 240.0f;
constexpr float kHandleSize = 100.0f;
constexpr float kMargin = 70.0f;

// A soft-edged white disc; the stick parts tint it.
engine::ui::SpritePtr Disc() {
    static const engine::ui::SpritePtr disc = [] {
        const int n = 64;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n * n * 4), 255);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Maps pixel centres to the range -1 to 1, so the disc is symmetric: x = 0 gives
                // about -0.984 and x = 63 about 0.984.
                const float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                // The distance to the rim in pixels, clamped to 1, gives an edge one pixel wide:
                // at d = 0.984375 it is 0.5, stored as 127.
                const float a = std::clamp((1.0f - d) * n * 0.5f, 0.0f, 1.0f);
                // Only the alpha byte is written; red, green and blue stay 255 so that the image
                // colour can tint the disc.
                rgba[static_cast<std::size_t>((y * n + x) * 4 + 3)] = static_cast<std::uint8_t>(a * 255.0f);
            }
        }
        return engine::ui::Sprite::FromPixels("stick-disc", n, n, std::move(rgba));
    }();
    return disc;
}

Joystick* MakeStick(engine::GameObject& canvas, const std::string& name, engine::Vector2 anchor,
                    engine::Vector2 position) {
    engine::GameObject* root = engine::GameObject::Create(name, &canvas);
    auto* rect = root->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({kStickSize, kStickSize});
    rect->SetAnchoredPosition(position);
    auto* back = root->AddComponent<engine::ui::Image>();
    back->SetSprite(Disc());
    back->SetColor({1.0f, 1.0f, 1.0f, 0.18f});
    engine::GameObject* knob = engine::ui::MakeChild(*root, "Handle", {kHandleSize, kHandleSize});
    auto* knobImage = knob->AddComponent<engine::ui::Image>();
    knobImage->SetSprite(Disc());
    knobImage->SetColor({1.0f, 1.0f, 1.0f, 0.45f});
    // Touches on the knob must reach the disc behind it, whose object carries the Joystick.
    knobImage->SetRaycastTarget(false);
    auto* stick = root->AddComponent<Joystick>();
    stick->background = rect;
    stick->handle = engine::ui::RectTransform::Of(*knob);
    stick->deadZone = 0.05f;
    return stick;
}

}  // namespace

JoystickController* JoystickController::Build(engine::GameObject& parent) {
    engine::GameObject* canvas = engine::GameObject::Create("Joysticks", &parent);
    engine::ui::MakeCanvas(*canvas, kCanvasOrder);
    // The pivot is the disc's centre, so half its size is added to the margin: 70 + 120 = 190
    // units from both edges. The camera stick negates x because it is anchored to the right edge.
    const float c = kMargin + kStickSize * 0.5f;
    Joystick* move = MakeStick(*canvas, "MovementJoystick", {0, 0}, {c, c});
    Joystick* look = MakeStick(*canvas, "CameraJoystick", {1, 0}, {-c, c});
    auto* controller = canvas->AddComponent<JoystickController>();
    controller->_movementJoystick = move;
    controller->_cameraJoystick = look;
    return controller;
}

}  // namespace game
