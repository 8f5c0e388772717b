// The digit keys of a desktop build: 1 to 9 use the bar's first nine slots; an area skill's key
// aims while it is held (straight ahead at the skill's full reach) and uses the skill on release.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace game {

class UISkillButton;

class UISkillBarWindowsController : public engine::Component {
public:
    static constexpr int kKeys = 9;

    std::vector<engine::Handle<UISkillButton>> _skillButtons;

    UISkillButton* PendingAreaButton() const { return pending_.get(); }
    void Update() override;

private:
    engine::Handle<UISkillButton> pending_;
    bool pendingHeld_ = false;
    std::array<bool, kKeys> held_{};
};

}  // namespace game
