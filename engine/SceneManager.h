// Loads and unloads scenes made by registered builder functions, across frames.
#pragma once

namespace engine {

class Engine;

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    // Advances pending load operations; called by the engine once per frame.
    void Update() {}

private:
    Engine& engine_;
};

}  // namespace engine
