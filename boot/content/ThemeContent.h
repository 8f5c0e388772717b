// The theme's pictures from the packed content: once the patch has brought them, they take the
// place of the client's own drawing on every screen (see UITheme).
#pragma once

#include <string>

#include "core/ui/theme/UITheme.h"
#include "engine/assets/Asset.h"

namespace game {

// The sprites of a theme-art bundle's pictures, sliced by its slices table. A border the table
// gives that is not a size the picture can be cut at is left out with a log line.
UITheme::Sprites ThemeSpritesFromContent(const std::vector<std::shared_ptr<engine::SpriteAsset>>& pictures,
                                         const engine::TextAsset* slices);

// Takes the pictures from the content bundle (theme_art::kBundleKey) into the theme. Returns how
// many pictures changed; 0 when the theme, the loader or the bundle is missing.
int UseThemeArtFromContent();

}  // namespace game
