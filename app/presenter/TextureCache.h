// GPU textures for the sprites and text runs the draw list names. Sprite textures live as long
// as their sprite; text textures are dropped when a few hundred frames pass without use.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "app/presenter/FontCache.h"
#include "engine/ui/Sprite.h"

namespace app {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the sprite's pixels cannot be turned into a texture (logged once per sprite).
    SDL_Texture* ForSprite(const engine::ui::SpritePtr& sprite);
    // A white rendering of `text` (tinted when drawn), or null; `w`,`h` receive its size.
    SDL_Texture* ForText(FontCache& fonts, const std::string& text, float size, bool bold, bool italic,
                         int& w, int& h);
    // Textures made outside (world views, tests) that sprites refer to by id.
    void RegisterTexture(int id, SDL_Texture* texture) { external_[id] = texture; }

    // Frees what is no longer used; call once per frame.
    void EndFrame();

private:
    struct SpriteEntry {
        std::weak_ptr<const engine::ui::Sprite> sprite;
        SDL_Texture* texture = nullptr;
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    std::map<std::uint64_t, SpriteEntry> sprites_;
    std::map<std::tuple<std::string, int, bool, bool>, TextEntry> texts_;
    std::map<int, SDL_Texture*> external_;
    std::uint64_t frame_ = 0;
};

}  // namespace app
