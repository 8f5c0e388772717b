// The ground ring and aim circle shown while the player aims an area skill: it follows the local
// player, turns the skill bar's aim (a direction in camera space and a share of the ring's radius)
// into a point on the ground, and turns the camera when the aim is pulled far sideways.
#pragma once

#include "core/singleton/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace game {

struct SkillData;
class MainPlayer;

class SkillAreaController : public Singleton<SkillAreaController> {
public:
    static constexpr float kCameraTurnThreshold = 0.5f;
    static constexpr float kCameraTurnSpeed = 200.0f;
    static constexpr float kMinimumPercent = 0.001f;

    engine::Handle<engine::GameObject> _baseCircle;
    engine::Handle<engine::GameObject> _miniCircle;
    engine::Handle<engine::GameObject> _rotationTransform;
    engine::Handle<MainPlayer> _mainPlayer;
    engine::Vector3 Direction{0.0f, 0.0f, 1.0f};
    float Percent = 0.0f;
    float _rotationSpeed = 1.0f;
    float _testRadius = 15.0f;

    void ShowSkillArea(const SkillData& skill);
    void HideSkillArea();
    const SkillData* ShownSkill() const { return _skill; }
    // Where the aim circle stands in the world.
    engine::Vector3 TargetPosiiton() const;

    void LateUpdate() override;

protected:
    void InitializeInstance() override;

private:
    const SkillData* _skill = nullptr;
};

}  // namespace game
