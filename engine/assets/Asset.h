// Assets loaded from a content bundle. A bundle owns what it has handed out:
// unloading it with "destroy loaded objects" marks them destroyed, so holders
// check IsDestroyed() before use, as they would with any engine object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/BundleFormat.h"
#include "engine/ui/Sprite.h"

namespace engine {

class GameObject;

class Asset {
public:
    Asset(AssetKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    AssetKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    bool IsDestroyed() const { return destroyed_; }
    void MarkDestroyed() { destroyed_ = true; }

private:
    AssetKind kind_;
    std::string name_;
    bool destroyed_ = false;
};

// Tables and texts: the text as stored. Tables are JSON; Json() parses on demand.
class TextAsset : public Asset {
public:
    TextAsset(AssetKind kind, std::string name, std::string text)
        : Asset(kind, std::move(name)), text_(std::move(text)) {}
    const std::string& Text() const { return text_; }
    // Throws nlohmann::json::parse_error for malformed JSON.
    nlohmann::json Json() const { return nlohmann::json::parse(text_); }

private:
    std::string text_;
};

// A PNG picture; the size is read from its header.
class SpriteAsset : public Asset {
public:
    // Throws BundleError when the bytes are not a PNG.
    SpriteAsset(std::string name, std::vector<std::uint8_t> png);
    const std::vector<std::uint8_t>& Png() const { return png_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The picture as a UI sprite named after the asset (made once, then shared).
    ui::SpritePtr ToSprite() const;

private:
    std::vector<std::uint8_t> png_;
    mutable ui::SpritePtr sprite_;
    int width_ = 0;
    int height_ = 0;
};

class AudioAsset : public Asset {
public:
    AudioAsset(std::string name, std::vector<std::uint8_t> data)
        : Asset(AssetKind::Audio, std::move(name)), data_(std::move(data)) {}
    const std::vector<std::uint8_t>& Data() const { return data_; }

private:
    std::vector<std::uint8_t> data_;
};

// A scene of a scene bundle. The asset name is its path ("Assets/Scenes/Zone_21.scene");
// the scene is loaded under SceneName(), the file name without extension.
class SceneAsset : public Asset {
public:
    SceneAsset(std::string path, nlohmann::json description);
    const std::string& Path() const { return Name(); }
    std::string SceneName() const { return SceneNameOf(Name()); }
    const nlohmann::json& Description() const { return description_; }

    static std::string SceneNameOf(const std::string& path);

private:
    nlohmann::json description_;
};

// The bundle's form of a scene object: it names a registered template and
// carries the field values the content sets on it.
class TemplateAsset : public Asset {
public:
    TemplateAsset(std::string name, nlohmann::json description);
    // The registered template to build; the asset name when the description names none.
    const std::string& TemplateName() const { return templateName_; }
    const nlohmann::json& Fields() const { return fields_; }
    // A fresh object tree from the registered template under `parent`; null
    // once the asset is destroyed with its bundle or when no such template is
    // registered (the registry logs that).
    GameObject* Instantiate(GameObject* parent = nullptr) const;

private:
    std::string templateName_;
    nlohmann::json fields_;
};

}  // namespace engine
