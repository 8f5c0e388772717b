/*
 * Makes textures on first request and hands the same ones back until EndFrame finds them unused.
 * Failures are cached as null entries too, so a broken sprite is not decoded again each frame.
 * Returned pointers stay owned by the cache and should not be kept past EndFrame, while registered
 * external textures are never destroyed here. The renderer must outlive the cache.
 */
#include "app/presenter/TextureCache.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/Log.h"

namespace app {
namespace {

// Counted in EndFrame calls, not in time: about five seconds at 60 frames per second.
constexpr std::uint64_t kTextIdleFrames = 300;

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [serial, e] : sprites_) {
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
        }
    }
    for (auto& [key, e] : texts_) {
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
        }
    }
}

SDL_Texture* TextureCache::ForSprite(const engine::ui::SpritePtr& sprite) {
    if (!sprite) {
        return nullptr;
    }
    // A nonzero id means the texture was registered from outside; an unknown id gives null without
    // a warning or a cache entry.
    if (sprite->textureId() != 0) {
        auto it = external_.find(sprite->textureId());
        return it == external_.end() ? nullptr : it->second;
    }
    auto it = sprites_.find(sprite->serial());
    if (it != sprites_.end()) {
        return it->second.texture;
    }
    SDL_Texture* texture = nullptr;
    if (!sprite->pixels().empty()) {
        // The surface borrows the sprite's pixels, four bytes each, and is only read, which is why
        // the const_cast is acceptable. Creating the texture copies them, so the surface can go at
        // once.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(sprite->pixels().data()), sprite->width(), sprite->height(), 32,
            sprite->width() * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
        }
    } else if (!sprite->png().empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(sprite->png().data(), static_cast<int>(sprite->png().size()));
        // The final 1 makes SDL_image close the stream, whether or not loading succeeds.
        texture = rw ? IMG_LoadTexture_RW(renderer_, rw, 1) : nullptr;
    }
    if (!texture) {
        engine::Log::Warning("presenter: sprite " + sprite->name() + " cannot be drawn: " + SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    sprites_[sprite->serial()] = SpriteEntry{sprite, texture};
    return texture;
}

SDL_Texture* TextureCache::ForText(FontCache& fonts, const std::string& text, float size, bool bold,
                                   bool italic, int& w, int& h) {
    // Sizes that round alike share an entry: 13.6 and 14.2 both become 14. Anything smaller counts
    // as 1.
    int px = std::max(1, static_cast<int>(std::lround(size)));
    auto key = std::make_tuple(text, px, bold, italic);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    TextEntry entry;
    entry.lastUsed = frame_;
    if (TTF_Font* font = fonts.Get(size, bold, italic)) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.w = surface->w;
            entry.h = surface->h;
            SDL_FreeSurface(surface);
        }
    }
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    w = entry.w;
    h = entry.h;
    texts_[key] = entry;
    return entry.texture;
}

void TextureCache::EndFrame() {
    ++frame_;
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (it->second.sprite.expired()) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Text last used at frame 10 survives through frame 310 and goes at 311. lastUsed is never
        // ahead of frame_, so the unsigned difference cannot wrap.
        if (frame_ - it->second.lastUsed > kTextIdleFrames) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app
