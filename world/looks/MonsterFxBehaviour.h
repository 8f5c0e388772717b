// A monster's effect that the effects settings can switch off for every
// monster at once; effects spawned while the switch is on start hidden.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace game {

class MonsterFxBehaviour : public engine::Component {
public:
    static inline bool HideMonsterFX = false;
    // Every started instance; gone ones read empty and are dropped at the next change.
    static inline std::vector<engine::Handle<MonsterFxBehaviour>> AllMonsterFxBehaviours;

    // The setting changed: every live effect follows it.
    static void SetHideMonsterFX(bool hide);
    void ChangeVisibility();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool listed_ = false;
};

}  // namespace game
