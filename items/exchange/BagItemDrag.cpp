/*
 * Carries one bag slot at a time from pick-up to drop. Begin takes the slot and swaps its icon for
 * the moving one, Follow moves that icon, and Release places the item or opens the count prompt.
 * Release and Reset both finish through End, which restores the slot.
 */
#include "items/exchange/BagItemDrag.h"

#include "core/sound/SoundController.h"
#include "core/ui/messagebox/UIQuantityMessageBox.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "items/widgets/UIItemBasev2.h"
#include "items/widgets/UIMoveArea.h"

namespace game {

namespace {

void PlaySound(ItemSound sound) {
    if (SoundController* sounds = SoundController::instanceSafely()) {
        sounds->PlayItemClips(sound);
    }
}

template <class T>
void Shown(const engine::Handle<T>& handle, bool shown) {
    if (T* part = handle.get()) {
        part->gameObject().SetActive(shown);
    }
}

}  // namespace

bool BagItemDrag::Begin(UIItemBasev2& slot) {
    // A second slot is refused while the first is held, or the first would never get its icon
    // back.
    if (dragged_) {
        return false;
    }
    dragged_ = engine::Handle<UIItemBasev2>(&slot);
    if (engine::ui::Image* moving = icon.get()) {
        moving->SetSprite(slot.ItemData ? slot.ItemData->Icon : nullptr);
        moving->gameObject().SetActive(true);
    }
    slot.ToggleIcon(false);
    Shown(area, true);
    PlaySound(ItemSound::ITEM_MOVE);
    return true;
}

void BagItemDrag::Follow(const engine::ui::PointerEventData& pointer) {
    if (engine::ui::Image* moving = icon.get()) {
        if (auto* rect = engine::ui::RectTransform::Of(moving->gameObject())) {
            rect->SetPosition({pointer.position.x, pointer.position.y, 0.f});
        }
    }
}

void BagItemDrag::Release(const Place& place, bool accepting) {
    UIItemBasev2* from = dragged_.get();
    const UIMoveArea* zone = area.get();
    if (from != nullptr) {
        PlaySound(ItemSound::ITEM_RELEASE);
    }
    if (accepting && from != nullptr && zone != nullptr && zone->IsHover && from->ItemData) {
        const bool countable = from->ItemData->IsCountable;
        UIQuantityMessageBox* prompt = quantity.get();
        if (countable && prompt != nullptr) {
            // The drag is over before the prompt is answered, so the callback keeps its own handle
            // to the slot and a copy of place.
            engine::Handle<UIItemBasev2> source(from);
            prompt->Show(
                "Enter Item Quantity", 1, 1, from->ItemCount(),
                [source, place](std::int32_t count) {
                    // The prompt's number is checked again: the stack may have changed while it was open.
                    UIItemBasev2* slot = source.get();
                    // With 10 chosen and only 7 left in the slot, nothing is placed.
                    if (slot != nullptr && count >= 1 && count <= slot->ItemCount()) {
                        place(*slot, count, true);
                    }
                },
                nullptr);
        } else {
            // A countable item also lands here when there is no prompt: one is placed, still
            // marked countable.
            place(*from, 1, countable);
        }
    }
    End();
}

void BagItemDrag::Reset() {
    End();
    Shown(quantity, false);
}

void BagItemDrag::End() {
    // The slot's icon comes back before the handle is cleared, as the slot can't be reached
    // afterwards. With no drag on, this only hides the icon and the zone.
    if (UIItemBasev2* from = dragged_.get()) {
        from->ToggleIcon(true);
    }
    dragged_ = {};
    Shown(icon, false);
    Shown(area, false);
}

}  // namespace game
