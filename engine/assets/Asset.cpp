/*
 * Checks and unpacks asset contents as the objects are constructed, so a malformed sprite header
 * is reported by exception before anyone holds the asset. UI sprites and object trees are made
 * later, on demand, from what the constructors kept.
 */
#include "engine/assets/Asset.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Templates.h"

namespace engine {

namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

SpriteAsset::SpriteAsset(std::string name, std::vector<std::uint8_t> png)
    : Asset(AssetKind::Sprite, std::move(name)), png_(std::move(png)) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // signature, IHDR length and type, then width and height
    if (png_.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), png_.begin()) ||
        png_[12] != 'I' || png_[13] != 'H' || png_[14] != 'D' || png_[15] != 'R') {
        throw BundleError("sprite \"" + Name() + "\" is not a PNG");
    }
    // Width sits at bytes 16 to 19 and height at 20 to 23, both inside the 24-byte minimum checked
    // above. Bytes 00 00 01 00 give 256.
    std::uint32_t w = BigEndian32(png_.data() + 16);
    std::uint32_t h = BigEndian32(png_.data() + 20);
    // Tested while still unsigned, so the casts to int below cannot overflow.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        throw BundleError("sprite \"" + Name() + "\" has a bad size " + std::to_string(w) + "x" +
                          std::to_string(h));
    }
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
}

ui::SpritePtr SpriteAsset::ToSprite() const {
    if (!sprite_) {
        sprite_ = ui::Sprite::FromPng(Name(), png_);
    }
    return sprite_;
}

SceneAsset::SceneAsset(std::string path, nlohmann::json description)
    : Asset(AssetKind::Scene, std::move(path)), description_(std::move(description)) {}

std::string SceneAsset::SceneNameOf(const std::string& path) {
    auto slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = file.rfind('.');
    // A leading dot is not taken as an extension: ".scene" stays whole, while "a.b.scene" becomes
    // "a.b".
    if (dot != std::string::npos && dot > 0) {
        file.resize(dot);
    }
    return file;
}

TemplateAsset::TemplateAsset(std::string name, nlohmann::json description)
    : Asset(AssetKind::Template, std::move(name)) {
    // A "template" value that is not a string is treated like a missing one, falling back to the
    // asset name instead of throwing.
    if (description.is_object() && description.contains("template") && description["template"].is_string()) {
        templateName_ = description["template"].get<std::string>();
    } else {
        templateName_ = Name();
    }
    if (description.is_object() && description.contains("fields")) {
        fields_ = description["fields"];
    } else {
        fields_ = nlohmann::json::object();
    }
}

GameObject* TemplateAsset::Instantiate(GameObject* parent) const {
    if (IsDestroyed()) {
        Log::Warning("template asset \"" + Name() + "\" was destroyed with its bundle");
        return nullptr;
    }
    // Only the template name is passed on; fields_ is not applied here and stays available through
    // Fields().
    return Templates::Instantiate(templateName_, parent);
}

}  // namespace engine
