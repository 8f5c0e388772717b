// The spinning ground circle under the local player's selected target, sized
// to a monster's model. It follows the target by position (it is not its
// child) and hides when the target is cleared or removed.
#pragma once

#include <cstddef>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace game {

class UnitBase;
class PlayerBase;

class TargetCircleController : public Singleton<TargetCircleController> {
public:
    static constexpr const char* kTemplate = "TargetCircle";

    engine::Handle<UnitBase> _markedUnit;
    engine::Vector3 _offset{};
    float _rotationSpeed = 30.0f;
    // The ring that is shown and hidden.
    engine::Handle<engine::GameObject> _circle;

    void OnMainPlayerTargetSelected(UnitBase* unit);
    void OnTargetDestroyed(UnitBase* unit);
    bool IsShown() const;

    // Builds the circle: the controller with its ring child.
    static void RegisterTemplate();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void InitializeInstance() override {}

private:
    void Show(bool shown);
    // The local player may arrive after the circle; its selection event is followed once it does.
    void FollowLocalPlayer();

    engine::Handle<PlayerBase> subscribedPlayer_;
    std::size_t targetSelectedToken_ = 0;
    std::size_t destroyedToken_ = 0;
};

}  // namespace game
