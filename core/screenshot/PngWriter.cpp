/*
 * Builds a PNG in memory from raw RGBA pixels. Encode checks the size, puts a filter byte before
 * each row, compresses the result with zlib and wraps it in chunks after the signature. PutChunk
 * frames each chunk and PutU32 writes its numbers; both append to the given vector, so the order
 * of calls is the order in the file.
 */
#include "core/screenshot/PngWriter.h"

#include <zlib.h>

#include <string>

namespace game {
namespace {

// PNG numbers are big-endian, most significant byte first: 800 is written as 00 00 03 20.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // The length counts the data alone, but the checksum covers type and data, so start is taken
    // after the length is written.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The 16384 limit keeps the filtered data at no more than 1073758208 bytes, which fits the
    // 32-bit chunk length and zlib's counters.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::invalid_argument("PNG: " + std::to_string(rgba.size()) + " bytes do not make a " +
                                    std::to_string(width) + "x" + std::to_string(height) + " RGBA image");
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw;
    // One extra byte per row: a 2x2 image has rows of 8 bytes and gives 18 in all.
    raw.reserve((row + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        auto begin = rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        raw.insert(raw.end(), begin, begin + static_cast<std::ptrdiff_t>(row));
    }
    // compressBound gives the worst case; compress2 then sets packedSize to the real length, to
    // which the buffer is cut so no unused tail enters IDAT.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) !=
        Z_OK) {
        throw std::runtime_error("PNG: compression failed");
    }
    packed.resize(packedSize);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter choice, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    // The end chunk has no data, so it is 12 bytes: zero length, type and checksum.
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace game
