/*
 * Shared steps for windows that work through a row of slots. The caller owns the index that
 * NextFilled advances, so the run's progress lives in the window and not here.
 */
#include "items/upgrade/SlotRun.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "items/widgets/UIItemBasev2.h"

namespace game {

bool SlotRun::Holds(const UIItemBasev2& slot) {
    return slot.ItemData && slot.ItemID() != 0 && slot.ItemCount() > 0;
}

UIItemBasev2* SlotRun::NextFilled(const std::vector<engine::Handle<UIItemBasev2>>& slots, int& nextIndex) {
    while (nextIndex >= 0 && static_cast<std::size_t>(nextIndex) < slots.size()) {
        UIItemBasev2* slot = slots[static_cast<std::size_t>(nextIndex)].get();
        // The index moves before the test, so a returned slot is not offered again: with slot 0
        // empty and slot 1 filled, a call at 0 returns slot 1 and leaves 2.
        ++nextIndex;
        if (slot != nullptr && Holds(*slot)) {
            return slot;
        }
    }
    return nullptr;
}

void SlotRun::Mark(UIItemBasev2& slot, const engine::ui::SpritePtr& sprite) {
    slot.SetExtraImageSprite(sprite);
    engine::ui::Image* image = slot.ExtraImage();
    if (image == nullptr) {
        return;
    }
    engine::Transform& transform = image->gameObject().transform();
    // An earlier pulse is stopped and the scale reset, or two tweens would fight over the same
    // transform.
    engine::Tweens::KillTweensOf(engine::TweenTarget(transform));
    transform.SetLocalScale({1.f, 1.f, 1.f});
    engine::Tweens::Sequence()
        .Append(engine::Tweens::LocalScale(transform, {1.25f, 1.25f, 1.f}, 0.25f))
        .Append(engine::Tweens::LocalScale(transform, {1.f, 1.f, 1.f}, 0.15f));
}

}  // namespace game
