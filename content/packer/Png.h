// A minimal PNG encoder for the icons the packer generates.
#pragma once

#include <cstdint>
#include <vector>

namespace packer {

// rgba holds width * height * 4 bytes, rows top to bottom.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace packer
