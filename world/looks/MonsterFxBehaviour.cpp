#include "world/looks/MonsterFxBehaviour.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/StaticResets.h"

namespace game {

namespace {

// The switch is a setting of the run; the list empties itself as effects go.
[[maybe_unused]] const bool kStaticsResetRegistered = engine::StaticResets::Add("MonsterFxBehaviour", [] {
    MonsterFxBehaviour::HideMonsterFX = false;
    MonsterFxBehaviour::AllMonsterFxBehaviours.clear();
});

}  // namespace

void MonsterFxBehaviour::SetHideMonsterFX(bool hide) {
    HideMonsterFX = hide;
    std::erase_if(AllMonsterFxBehaviours, [](const engine::Handle<MonsterFxBehaviour>& fx) { return !fx; });
    // A copy: an effect may be destroyed by what its switch wakes.
    const auto all = AllMonsterFxBehaviours;
    for (const auto& fx : all) {
        if (MonsterFxBehaviour* live = fx.get()) {
            live->ChangeVisibility();
        }
    }
}

void MonsterFxBehaviour::ChangeVisibility() {
    if (gameObject().activeSelf() == HideMonsterFX) {
        gameObject().SetActive(!HideMonsterFX);
    }
}

void MonsterFxBehaviour::Start() {
    if (!listed_) {
        AllMonsterFxBehaviours.emplace_back(this);
        listed_ = true;
    }
    ChangeVisibility();
}

void MonsterFxBehaviour::OnDestroy() {
    std::erase_if(AllMonsterFxBehaviours,
                  [this](const engine::Handle<MonsterFxBehaviour>& fx) { return !fx || fx.get() == this; });
    listed_ = false;
}

}  // namespace game
