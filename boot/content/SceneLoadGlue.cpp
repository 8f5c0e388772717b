// Adapts the engine's scene loads to the loading routines' SceneLoadOperation.
#include "boot/content/VSceneManagement.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace game {

namespace {

class EngineSceneLoad : public SceneLoadOperation {
public:
    explicit EngineSceneLoad(std::shared_ptr<engine::AsyncOperation> op) : op_(std::move(op)) {}
    bool IsDone() const override { return op_->isDone(); }
    float Progress() const override { return op_->progress(); }
    void OnCompleted(std::function<void()> callback) override {
        op_->OnCompleted([callback = std::move(callback)](engine::AsyncOperation&) { callback(); });
    }

private:
    std::shared_ptr<engine::AsyncOperation> op_;
};

}  // namespace

std::shared_ptr<SceneLoadOperation> VSceneManagement::BeginSceneLoad(const std::string& sceneName) {
    auto* current = engine::Engine::Current();
    if (!current) {
        return nullptr;
    }
    if (!engine::SceneManager::IsRegistered(sceneName)) {
        // The bundle carries the scene: one root object named after it, and what the
        // described-scene builder (when installed) makes of its description.
        engine::Log::Info("scene " + sceneName + " has no builder; loading it from its description");
        engine::SceneManager::Register(sceneName, [sceneName](engine::Scene& scene) {
            engine::GameObject::Create(sceneName);
            const nlohmann::json* description = SceneDescription(sceneName);
            if (DescribedSceneBuilder && description != nullptr) {
                DescribedSceneBuilder(scene, *description);
            }
        });
    }
    auto op = current->scenes().LoadScene(sceneName, engine::LoadSceneMode::Single);
    if (!op || op->failed()) {
        return nullptr;
    }
    return std::make_shared<EngineSceneLoad>(std::move(op));
}

}  // namespace game
