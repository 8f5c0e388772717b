/*
 * Opens faces on demand and keeps them by rounded pixel size, bold and italic. Drawing and
 * measuring both go through Get, so a given size and style gives the same font for both.
 */
#include "app/presenter/FontCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Log.h"

namespace app {
namespace {

constexpr int kMaxPixelSize = 512;

// Keeps the size usable as a cache key: 13.5 becomes 14, 0.3 becomes 1 and 900 becomes 512. NaN
// and infinity have no meaningful rounding, so they become 14.
int PixelSize(float size) {
    if (!std::isfinite(size)) {
        return 14;
    }
    return std::clamp(static_cast<int>(std::lround(size)), 1, kMaxPixelSize);
}

}  // namespace

FontCache::FontCache(std::string regularPath) : regularPath_(std::move(regularPath)) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        engine::Log::Error(std::string("presenter: font library failed to start: ") + TTF_GetError());
        return;
    }
    // Opening one regular face tests the path, and the face stays cached for later use.
    ok_ = Get(14.f, false, false) != nullptr;
    if (!ok_) {
        engine::Log::Error("presenter: cannot open the UI font " + regularPath_ + ": " + TTF_GetError());
    }
}

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
}

std::string FontCache::PathFor(bool bold, bool italic) const {
    if (!bold && !italic) {
        return regularPath_;
    }
    // For DejaVuSans.ttf, bold gives DejaVuSans-Bold.ttf in the same directory. The error_code
    // overload makes a failed lookup count as absent instead of throwing.
    std::filesystem::path p(regularPath_);
    std::string suffix = bold && italic ? "-BoldOblique" : bold ? "-Bold" : "-Oblique";
    std::filesystem::path styled = p.parent_path() / (p.stem().string() + suffix + p.extension().string());
    std::error_code ec;
    return std::filesystem::exists(styled, ec) ? styled.string() : regularPath_;
}

TTF_Font* FontCache::Get(float size, bool bold, bool italic) const {
    auto key = std::make_tuple(PixelSize(size), bold, italic);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFont(PathFor(bold, italic).c_str(), std::get<0>(key));
    // A null result is stored too, so a face that failed to open is not tried again on each call.
    fonts_[key] = font;
    return font;
}

float FontCache::Advance(std::string_view utf8, float size, bool bold, bool italic) const {
    TTF_Font* font = Get(size, bold, italic);
    if (!font || utf8.empty()) {
        return 0.f;
    }
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0.f;
    }
    return static_cast<float>(w);
}

float FontCache::Ascent(float size) const {
    TTF_Font* font = Get(size, false, false);
    // Without a font, layout still gets plausible numbers: size 20 gives an ascent of 18, and
    // LineHeight gives 24.
    return font ? static_cast<float>(TTF_FontAscent(font)) : size * 0.9f;
}

float FontCache::LineHeight(float size) const {
    TTF_Font* font = Get(size, false, false);
    return font ? static_cast<float>(TTF_FontHeight(font)) : size * 1.2f;
}

}  // namespace app
