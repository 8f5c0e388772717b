/*
 * Encodes an RGBA pixel buffer as a complete PNG held in memory. EncodePng puts a filter byte
 * before each row, deflates the result, and wraps header, pixels and end marker through Chunk,
 * which adds length and checksum.
 */
#include "content/packer/Png.h"

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace packer {

namespace {

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> s));
    }
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    PutBe32(out, static_cast<std::uint32_t>(data.size()));
    // Marks the spot after the length field, because the checksum covers the type and data but not
    // the length.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBe32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Widening to size_t before multiplying keeps large dimensions from overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::invalid_argument("EncodePng: pixel buffer does not match " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    std::vector<std::uint8_t> raw;
    // One extra byte per row for the filter type: a 2 x 2 picture needs (2 * 4 + 1) * 2 = 18
    // bytes.
    raw.reserve((static_cast<std::size_t>(width) * 4 + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        auto row = rgba.begin() + static_cast<std::ptrdiff_t>(y) * width * 4;
        raw.insert(raw.end(), row, row + width * 4);
    }
    // Starts as the worst-case size; compress2 replaces it with the real one, and the buffer is
    // then trimmed to match.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
        throw std::runtime_error("EncodePng: deflate failed");
    }
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    PutBe32(ihdr, static_cast<std::uint32_t>(width));
    PutBe32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter, no interlace
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

}  // namespace packer
