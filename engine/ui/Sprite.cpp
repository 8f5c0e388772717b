/*
 * Builds immutable sprites from raw pixels, PNG bytes or the id of a texture held elsewhere. The
 * two routes that take image bytes check them first and return nullptr when a check fails; the
 * texture route only raises negative sizes to zero. Every sprite made draws its serial from one
 * shared counter.
 */
#include "engine/ui/Sprite.h"

#include <atomic>

namespace engine::ui {
namespace {

// Counting starts at 1, so the 0 that serial_ starts with belongs to no made sprite. The atomic
// increment keeps serials distinct when several threads make sprites at once.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Larger images are not UI sprites and would only cost memory (a texture of 8192 squared is 256 MiB).
constexpr int kMaxDimension = 8192;

// The caller must make sure that at + 3 lies inside the buffer. Bytes 00 00 01 00 give 256.
std::uint32_t ReadBigEndian32(const std::vector<std::uint8_t>& b, size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::FromPixels(std::string name, int width, int height,
                                                 std::vector<std::uint8_t> rgba, RectOffset border) {
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return nullptr;
    }
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->name_ = std::move(name);
    s->width_ = width;
    s->height_ = height;
    s->rgba_ = std::move(rgba);
    s->border_ = border;
    s->serial_ = NextSerial();
    return s;
}

std::shared_ptr<const Sprite> Sprite::FromPng(std::string name, std::vector<std::uint8_t> png,
                                              RectOffset border) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (png.size() < 24) {
        return nullptr;
    }
    for (size_t i = 0; i < 8; ++i) {
        if (png[i] != kSignature[i]) {
            return nullptr;
        }
    }
    if (png[12] != 'I' || png[13] != 'H' || png[14] != 'D' || png[15] != 'R') {
        return nullptr;
    }
    std::uint32_t w = ReadBigEndian32(png, 16);
    std::uint32_t h = ReadBigEndian32(png, 20);
    // Tested while still unsigned, so a header value such as 0xFFFFFFFF is refused before the
    // casts to int could turn it negative.
    if (w == 0 || h == 0 || w > kMaxDimension || h > kMaxDimension) {
        return nullptr;
    }
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->name_ = std::move(name);
    s->width_ = static_cast<int>(w);
    s->height_ = static_cast<int>(h);
    s->png_ = std::move(png);
    s->border_ = border;
    s->serial_ = NextSerial();
    return s;
}

std::shared_ptr<const Sprite> Sprite::FromTexture(std::string name, int textureId, int width, int height) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->name_ = std::move(name);
    s->textureId_ = textureId;
    s->width_ = std::max(width, 0);
    s->height_ = std::max(height, 0);
    s->serial_ = NextSerial();
    return s;
}

}  // namespace engine::ui
