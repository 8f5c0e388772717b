// What a pool copies: a named builder that makes one fresh object tree. The
// name is the pool's key, so two pools of one template are one pool.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Templates.h"

namespace game {

struct PoolTemplate {
    std::string name;
    // Builds a copy under `parent` (null: a root of the active scene).
    std::function<engine::GameObject*(engine::GameObject* parent)> build;

    PoolTemplate() = default;
    PoolTemplate(std::string templateName, std::function<engine::GameObject*(engine::GameObject*)> builder)
        : name(std::move(templateName)), build(std::move(builder)) {}

    // A template of the engine's registry, by its registered name.
    static PoolTemplate Registered(std::string templateName) {
        std::string key = templateName;
        return PoolTemplate(std::move(templateName), [key](engine::GameObject* parent) {
            return engine::Templates::Instantiate(key, parent);
        });
    }

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace game
