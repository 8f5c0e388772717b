/*
 * Turns the pictures of a content bundle into sprites and hands them to the theme in one batch.
 * UseThemeArtFromContent fetches the pictures and the optional slices table,
 * ThemeSpritesFromContent builds a map keyed by picture name, and BorderOf decides for each
 * picture whether its table entry can be used. Bad table data costs a picture its slicing, not its
 * place in the theme.
 */
#include "boot/content/ThemeContent.h"

#include <cmath>

#include "boot/content/NewBundleLoader.h"
#include "core/ui/theme/ThemeArt.h"
#include "engine/Log.h"

namespace game {

namespace {

// The border of `name` from the table, when it is one the picture can be sliced at.
engine::ui::RectOffset BorderOf(const nlohmann::json& table, const engine::SpriteAsset& picture) {
    const auto entry = table.find(picture.Name());
    if (entry == table.end()) {
        return {};
    }
    auto number = [&entry](const char* key, float& out) {
        if (!entry->is_object()) {
            return false;
        }
        const auto v = entry->find(key);
        if (v == entry->end() || !v->is_number()) {
            return false;
        }
        out = v->get<float>();
        return std::isfinite(out) && out >= 0.f;
    };
    engine::ui::RectOffset b;
    const bool sound = number("left", b.left) && number("right", b.right) && number("top", b.top) &&
                       number("bottom", b.bottom);
    // Opposite borders must leave some of the picture between them: at a width of 64, left 32 and
    // right 32 make 64 and are refused, while 32 and 31 pass. One bad or missing side drops all
    // four.
    if (!sound || b.horizontal() >= static_cast<float>(picture.Width()) ||
        b.vertical() >= static_cast<float>(picture.Height())) {
        engine::Log::Warning("theme: the slices of " + picture.Name() +
                             " do not fit the picture; drawn unsliced");
        return {};
    }
    return b;
}

}  // namespace

UITheme::Sprites ThemeSpritesFromContent(const std::vector<std::shared_ptr<engine::SpriteAsset>>& pictures,
                                         const engine::TextAsset* slices) {
    nlohmann::json table = nlohmann::json::object();
    if (slices != nullptr) {
        try {
            table = slices->Json();
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Warning(std::string("theme: unreadable slices table: ") + e.what());
        }
        // Valid JSON may still be an array or a number; with an empty object in its place BorderOf
        // simply finds no entries.
        if (!table.is_object()) {
            table = nlohmann::json::object();
        }
    }
    UITheme::Sprites sprites;
    for (const auto& picture : pictures) {
        if (!picture || picture->IsDestroyed()) {
            continue;
        }
        auto sprite = engine::ui::Sprite::FromPng(picture->Name(), picture->Png(), BorderOf(table, *picture));
        // A picture that yields no sprite adds no entry, so the map holds no null; of two pictures
        // with one name the later wins.
        if (sprite) {
            sprites[picture->Name()] = std::move(sprite);
        }
    }
    return sprites;
}

int UseThemeArtFromContent() {
    UITheme* theme = UITheme::instanceSafely();
    NewBundleLoader* loader = NewBundleLoader::instance();
    if (theme == nullptr || loader == nullptr) {
        return 0;
    }
    auto pictures = loader->GetDatas<engine::SpriteAsset>(theme_art::kBundleKey);
    if (!pictures || pictures->empty()) {
        engine::Log::Warning(std::string("theme: no pictures in the content bundle ") +
                             theme_art::kBundleKey + "; the client's own stay");
        return 0;
    }
    auto slices = loader->GetIn<engine::TextAsset>(theme_art::kBundleKey, theme_art::kSlicesTable);
    const int changed = theme->Replace(ThemeSpritesFromContent(*pictures, slices.get()));
    engine::Log::Info("theme: " + std::to_string(changed) + " pictures from the content");
    return changed;
}

}  // namespace game
