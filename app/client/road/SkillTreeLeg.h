// Learns a skill from the skill tree as a player would: opens the tree, picks the category of the
// warrior's shout (locked: no point spent there yet), spends a free point in it, drags the now
// learnt shout onto an empty slot of the skill bar, closes the tree and uses the shout, whose buff
// then shows on the buff bar. Last it presses the bar's quick-item slot, which equips the shield.
#pragma once

#include <cstdint>
#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class SkillTreeLeg : public ZoneLeg {
public:
    static constexpr int32_t kShout = 105050;
    static constexpr int32_t kShield = 160110000;
    // The shout's category button (the class's second) and its upgrade button.
    static constexpr int kCategory = 2;
    static constexpr int kShoutSlot = 5;
    static constexpr int kItemSlot = 6;

    const char* Name() const override { return "learn a skill in the skill tree"; }
    std::string Waiting() const override { return why_; }
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage {
        OpenTree,
        PickCategory,
        SpendPoint,
        AwaitPoint,
        Drag,
        AwaitSlot,
        CloseTree,
        UseShout,
        AwaitBuff,
        PressItem,
        AwaitEquip,
        Done
    };
    Stage stage_ = Stage::OpenTree;
    std::string why_ = "the skill tree's button";
};

}  // namespace app
