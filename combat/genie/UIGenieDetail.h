// The companion's detail panel: twelve attack slots, twelve recovery slots, the HP and MP potion
// slots, the sliders of its hunting area and thresholds, and its four options. Skills dragged from
// the skill tree or items dragged from the bag land on the slot under the pointer; each change is
// stored under the character's name at once and takes effect at the companion's next start.
#pragma once

#include <functional>
#include <vector>

#include "combat/genie/UIGenieSkillArea.h"
#include "combat/genie/UIGenieSlider.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"

namespace game {

class UIGenieDetail : public Singleton<UIGenieDetail> {
public:
    static constexpr const char* kAlreadyAddedLine = "Bu Yetenek Zaten Ekli.";

    std::vector<engine::Handle<UIGenieSkillArea>> _attackSkillAreas;
    std::vector<engine::Handle<UIGenieSkillArea>> _recoverySkillAreas;
    std::vector<engine::Handle<UIGenieSkillArea>> _hpMpSkillAreas;
    engine::Handle<UIGenieSlider> AttackRangeSlider;
    engine::Handle<UIGenieSlider> RecoverySkillSlider;
    engine::Handle<UIGenieSlider> HpPotionConsumeSlider;
    engine::Handle<UIGenieSlider> ManaPotionConsumeSlider;
    engine::Handle<engine::ui::Toggle> BasicAttackToggle;
    engine::Handle<engine::ui::Toggle> AutoUseGenieSprit;
    engine::Handle<engine::ui::Toggle> FollowPartyLeader;
    engine::Handle<engine::ui::Toggle> UseInOrder;
    engine::Handle<engine::ui::Button> _btnClose;

    // The slot under the pointer, where the skill tree and the bag drop what they drag (or none).
    static inline engine::Handle<UIGenieSkillArea> GenieSkillArea;
    // Open the skill tree beside the panel when it is shown, and close it again with the panel when
    // the panel opened it (installed by the skill tree).
    static inline std::function<void()> OpenSkillTree;
    static inline std::function<void()> CloseSkillTree;
    // Whether the skill tree is open (installed by the skill tree).
    static inline std::function<bool()> SkillTreeOpen;
    // Closes the various-windows frame when the panel is shown (installed by the game screen's frame).
    static inline std::function<void()> CloseVariousWindow;

    void Open();
    void Hide();
    bool IsShown() const;
    void RefreshSkillAreas();
    void InitializeSliders();
    // A skill dropped on a slot: put there when the slot takes its kind and no slot holds it yet.
    void OnPointerUp(UIGenieSkillArea& slot, SkillDataPtr skill);
    // Drops on the slot under the pointer; false when there is none.
    bool DropOnHoveredSlot(SkillDataPtr skill);
    bool IsAlreadyHave(const SkillData& skill) const;
    // Copies every slot into the companion and stores them.
    void ChangedGenieSkills();

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    bool Holds(const std::vector<engine::Handle<UIGenieSkillArea>>& areas,
               const UIGenieSkillArea& slot) const;

    bool openedTree_ = false;
    std::size_t initializedToken_ = 0;
    std::size_t myInfoToken_ = 0;
};

}  // namespace game
