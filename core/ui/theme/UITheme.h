// The theme's pictures as sprites for the screens' styles. It starts with the client's own drawing
// of them (each drawn when a screen first asks for it); the patched content may bring its own
// version, which then replaces them on every screen already built as well as on those built later.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/singleton/Singleton.h"
#include "engine/ui/Sprite.h"

namespace game {

class UITheme : public Singleton<UITheme> {
public:
    using Sprites = std::map<std::string, engine::ui::SpritePtr, std::less<>>;

    // The sprite of a picture of the theme (theme_art names), null for other names.
    engine::ui::SpritePtr Sprite(std::string_view name);

    // Puts each sprite in place of the picture of its name, on the screens built so far too.
    // Names the theme does not know are left out. Returns how many pictures changed.
    int Replace(const Sprites& sprites);

protected:
    void InitializeInstance() override;

private:
    // Every picture name; a null sprite is a picture not drawn yet.
    Sprites sprites_;
};

}  // namespace game
