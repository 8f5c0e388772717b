/*
 * Keeps one sprite per picture name and fills it in on demand. InitializeInstance lists the names
 * with null sprites, Sprite draws a missing one and stores it, and Replace puts new sprites into
 * the map, then walks the live images and controls to exchange the old ones.
 */
#include "core/ui/theme/UITheme.h"

#include <unordered_map>

#include "core/ui/theme/ThemeArt.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Selectable.h"

namespace game {

namespace {

using engine::ui::SpritePtr;
using Swaps = std::unordered_map<const engine::ui::Sprite*, SpritePtr>;

// Matches by the sprite object, not its name, so a slot holding any sprite outside the map is left
// alone.
void Swap(SpritePtr& slot, const Swaps& swaps) {
    if (!slot) {
        return;
    }
    if (auto it = swaps.find(slot.get()); it != swaps.end()) {
        slot = it->second;
    }
}

}  // namespace

void UITheme::InitializeInstance() {
    // A filled map is kept, as listing the names again would reset drawn sprites to null.
    if (instanceSafely() != this || !sprites_.empty()) {
        return;
    }
    for (std::string& name : theme_art::Names()) {
        sprites_[std::move(name)] = nullptr;
    }
}

engine::ui::SpritePtr UITheme::Sprite(std::string_view name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) {
        return nullptr;
    }
    if (!it->second) {
        theme_art::Picture p = theme_art::Draw(it->first);
        it->second = engine::ui::Sprite::FromPixels(p.name, p.width, p.height, std::move(p.rgba), p.border);
    }
    return it->second;
}

int UITheme::Replace(const Sprites& sprites) {
    Swaps swaps;
    int changed = 0;
    for (const auto& [name, sprite] : sprites) {
        auto it = sprites_.find(name);
        if (it == sprites_.end() || !sprite || it->second == sprite) {
            continue;
        }
        // A picture no screen has asked for yet is on no screen either.
        if (it->second) {
            swaps[it->second.get()] = sprite;
        }
        it->second = sprite;
        ++changed;
    }
    if (swaps.empty()) {
        return changed;
    }
    for (engine::ui::Image* image : engine::FindObjectsOfType<engine::ui::Image>(true)) {
        SpritePtr sprite = image->sprite();
        Swap(sprite, swaps);
        // Skips the setter for images whose sprite was not exchanged.
        if (sprite != image->sprite()) {
            image->SetSprite(sprite);
        }
        SpritePtr shown = image->overrideSprite();
        Swap(shown, swaps);
        image->SetOverrideSprite(shown);
    }
    for (engine::ui::Selectable* control : engine::FindObjectsOfType<engine::ui::Selectable>(true)) {
        // A reference, so the swaps below change the control's own state sprites.
        auto& s = control->spriteState;
        for (SpritePtr* slot : {&s.highlighted, &s.pressed, &s.selected, &s.disabled}) {
            Swap(*slot, swaps);
        }
    }
    return changed;
}

}  // namespace game
