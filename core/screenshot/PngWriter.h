// Encodes straight-alpha RGBA pixels (rows from the top) as a PNG file.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace game {

class PngWriter {
public:
    // Throws std::invalid_argument when the pixel count does not match the size.
    static std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace game
