// The pool of drawn name plates: a plate for every unit the registry spawns and for the local
// player once its own info has arrived, handed back when the unit goes. Plates are never
// destroyed: the pool grows by one when no free plate is left. After every update it steps each
// attached plate (texts, one-frame re-layout, place over the unit's head).
#pragma once

#include <cstddef>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"

namespace engine {
class Camera;
}

namespace game {

class NamePlateBehaviour;
class UnitBase;

class NamePlatesController : public Singleton<NamePlatesController> {
public:
    static constexpr int kCanvasOrder = 2;
    // Farther than this from the local player a new plate starts hidden.
    static constexpr float kAttachShowDistance = 40.0f;

    int _initialCount = 100;
    // The client's plates show the units' own names; the makers' advertising nick stays off.
    bool ShowCustomNicks = false;
    static inline engine::Handle<engine::Camera> MainCamera;

    // A screen-space canvas holding the plate template and its pool.
    static NamePlatesController* Build(engine::GameObject& parent, int initialCount = 100);

    NamePlateBehaviour* TakePlate();
    void AttachPlate(UnitBase* unit);
    void ReleasePlate(UnitBase* unit);
    // The hide settings changed: every plate's content shows only where the local player's
    // filter lets it.
    void OnHideNamePlateChanged();
    void ToggleCustomNick();
    // The settings' switch: remembered for plates made later, applied to the local player's plate.
    static void ToggleHpMpBarHud(bool on);

    // The drawn plate of a unit, or none.
    NamePlateBehaviour* PlateOf(const UnitBase* unit) const;
    std::size_t PlateCount() const { return allPlates_.size(); }
    std::size_t FreePlateCount() const { return freePlates_.size(); }

    void LateUpdate() override;
    void OnDestroy() override;

protected:
    void InitializeInstance() override;

private:
    NamePlateBehaviour* MakePlate();

    engine::Handle<engine::GameObject> template_;
    std::vector<engine::Handle<NamePlateBehaviour>> allPlates_;
    std::vector<engine::Handle<NamePlateBehaviour>> freePlates_;
    std::size_t spawnedToken_ = 0;
    std::size_t destroyedToken_ = 0;
};

}  // namespace game
