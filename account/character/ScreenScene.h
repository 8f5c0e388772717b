// The 3D scene a character screen shows while it is open (select, create):
// made from a template of its content bundle when the screen opens and
// destroyed when it closes.
#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Log.h"

namespace game {

class ScreenScene {
public:
    // Makes the scene object; the content bundles by default. Null when
    // there is none.
    using Source = std::function<engine::GameObject*(const std::string& bundle, const std::string& asset,
                                                     engine::GameObject* parent)>;
    static inline Source SpawnFrom;

    // The scene's root, with its controller T found below it; none (logged)
    // when the template is missing or has no T.
    template <class T>
    engine::GameObject* Spawn(const std::string& bundle, const std::string& asset, engine::GameObject* parent,
                              engine::Handle<T>& controller) {
        Destroy();
        controller.reset();
        engine::GameObject* scene = Make(bundle, asset, parent);
        if (scene == nullptr) {
            return nullptr;
        }
        controller = engine::Handle<T>(scene->GetComponentInChildren<T>(true));
        if (!controller) {
            engine::Log::Warning("Scene template without its controller: " + asset);
            engine::Destroy(scene);
            return nullptr;
        }
        instance_ = engine::Handle<engine::GameObject>(scene);
        return scene;
    }
    void Destroy();

private:
    static engine::GameObject* Make(const std::string& bundle, const std::string& asset,
                                    engine::GameObject* parent);

    engine::Handle<engine::GameObject> instance_;
};

}  // namespace game
