// An image the UI can draw: raw RGBA pixels or encoded PNG bytes that the presenter decodes.
// Sprites are shared and immutable once made; each has a serial so caches never confuse two.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiMath.h"

namespace engine::ui {

class Sprite {
public:
    // `rgba` holds width*height*4 bytes, rows from the top, straight alpha. Wrong sizes are refused
    // (nullptr) rather than read past.
    static std::shared_ptr<const Sprite> FromPixels(std::string name, int width, int height,
                                                    std::vector<std::uint8_t> rgba, RectOffset border = {});
    // PNG bytes; the size is read from the header so layouts know it headless. nullptr when the bytes
    // are not a PNG.
    static std::shared_ptr<const Sprite> FromPng(std::string name, std::vector<std::uint8_t> png,
                                                 RectOffset border = {});
    // A sprite that only names a texture the presenter already holds.
    static std::shared_ptr<const Sprite> FromTexture(std::string name, int textureId, int width, int height);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }
    const std::vector<std::uint8_t>& png() const { return png_; }
    int textureId() const { return textureId_; }
    const RectOffset& border() const { return border_; }
    std::uint64_t serial() const { return serial_; }

private:
    Sprite() = default;

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
    std::vector<std::uint8_t> png_;
    int textureId_ = 0;
    RectOffset border_;
    std::uint64_t serial_ = 0;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine::ui
