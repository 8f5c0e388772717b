/*
 * Turns the server's loot lists into a row of slots, and touches on those slots into claim
 * requests. A claim changes nothing in the row: it only starts the pending state, and
 * ReceivedDropItemList later redraws the window and ends that state when the list's key matches
 * the pending one. If no such list comes, Update ends it after the timeout. tags_ runs parallel to
 * _items and holds what a touch on a slot would claim, so the two must keep the same length and
 * order.
 */
#include "items/loot/UIDropController.h"

#include "core/ui/UIExtensions.h"
#include "core/ui/window/UIWindow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "items/widgets/UIItemBasev2.h"
#include "net/Packets.h"
#include "world/interact/LootItemData.h"
#include "world/interact/NpcDropChestInteractable.h"
#include "world/support/GameSend.h"

namespace game {

UIDropController::UIDropController() {
    receivers_.AddForInstance(ReceiveTarget::UIDropController_ReceivedDropItemList,
                              &UIDropController::ReceivedDropItemList);
}

void UIDropController::InitializeInstance() {
    // The listeners hold a handle rather than this and check it when called, so one that outlives
    // the controller does nothing.
    engine::Handle<UIDropController> self(this);
    if (engine::ui::Button* all = _btnCollectAll.get()) {
        all->onClick.AddListener([self] {
            if (UIDropController* me = self.get()) {
                me->Claim(me->CurrentDropKey, kClaimAll);
            }
        });
    }
    if (engine::ui::Button* close = _btnClose.get()) {
        close->onClick.AddListener([self] {
            if (UIDropController* me = self.get(); me != nullptr && me->_window) {
                me->_window->Close();
            }
        });
    }
    tags_.assign(_items.size(), std::nullopt);
    for (const auto& handle : _items) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->OnItemPointerDown.Add([self](UIItemBasev2& touched) {
                UIDropController* me = self.get();
                if (me == nullptr) {
                    return;
                }
                if (const LootClaimTag* tag = me->TagOf(touched)) {
                    // The tag points into tags_, which a new list overwrites; the copy keeps the
                    // key valid throughout the call.
                    const LootClaimTag claim = *tag;
                    me->Claim(claim.DropKey, claim.LootIndex);
                }
            });
        }
    }
    NpcDropChestInteractable::LootWindowShows = [self](const std::string& key) {
        const UIDropController* me = self.get();
        return me != nullptr && me->IsShown() && me->CurrentDropKey == key;
    };
    if (UIWindow* window = _window.get()) {
        window->gameObject().SetActive(false);
    }
}

void UIDropController::OnDestroy() {
    // The callback is static, so it would otherwise stay set after this window is gone.
    NpcDropChestInteractable::LootWindowShows = nullptr;
    receivers_.Clear();
}

bool UIDropController::IsShown() const {
    const UIWindow* window = _window.get();
    return window != nullptr && window->IsShown();
}

// Null means the slot is empty or is not one of this window's. The pointer is good only until
// tags_ is next assigned.
const LootClaimTag* UIDropController::TagOf(const UIItemBasev2& slot) const {
    for (std::size_t i = 0; i < _items.size() && i < tags_.size(); ++i) {
        if (_items[i].get() == &slot) {
            return tags_[i] ? &*tags_[i] : nullptr;
        }
    }
    return nullptr;
}

// Only a repeat for the same chest is refused; a claim for another chest replaces the pending key
// and restarts the timeout.
void UIDropController::Claim(const std::string& dropKey, int32_t lootIndex) {
    // The chest's next list tells what is left; a second claim before it could take an entry twice.
    if (ClaimPending() && pendingKey_ == dropKey) {
        return;
    }
    pendingKey_ = dropKey;
    SetPending(true);
    GameSend::Send(vnet::Packets::DROP_LOOT_RECEIVE_ITEM, dropKey, lootIndex);
}

void UIDropController::SetPending(bool pending) {
    // -1 marks no claim, since ClaimPending tests for zero or more.
    pendingAt_ = pending ? engine::Time::realtimeSinceStartup() : -1.0;
    if (engine::ui::Button* all = _btnCollectAll.get()) {
        all->SetInteractable(!pending);
    }
    if (pending) {
        if (engine::ui::Text* status = _txtStatus.get()) {
            status->SetText("");
        }
    }
}

void UIDropController::Update() {
    // A claim sent at 10.0 s is given up in the first update at 15.0 s or later.
    if (ClaimPending() && engine::Time::realtimeSinceStartup() - pendingAt_ >= kClaimTimeout) {
        SetPending(false);
        if (engine::ui::Text* status = _txtStatus.get()) {
            status->SetText(kNoAnswer);
        }
    }
}

// The slot must be below the size of both _items and tags_. SpecialObject counts from 1 because 0
// marks an empty slot, so slot 0 gets 1.
void UIDropController::Fill(std::size_t slot, const LootClaimTag& tag, int32_t itemId, int32_t count,
                            int32_t durability, int32_t hours) {
    UIItemBasev2* widget = _items[slot].get();
    if (widget == nullptr) {
        return;
    }
    tags_[slot] = tag;
    widget->SpecialObject = static_cast<int64_t>(slot) + 1;
    widget->SetItemData(itemId, count, durability, 0, 0, 0);
    widget->SetItemHour(hours);
    widget->gameObject().SetActive(true);
}

void UIDropController::ReceivedDropItemList(vnet::PacketReader& reader) {
    std::string key = reader.ReadString();
    const int32_t coins = reader.ReadInt();
    const int32_t count = reader.ReadInt();
    // Read whole before anything changes: a list that does not hold together changes nothing.
    const std::vector<LootItemData> entries = LootItemData::ReadList(reader, count);
    tags_.assign(_items.size(), std::nullopt);
    if (UIWindow* window = _window.get()) {
        window->gameObject().SetActive(true);
    }
    for (const auto& handle : _items) {
        if (UIItemBasev2* slot = handle.get()) {
            slot->SpecialObject = 0;
            slot->gameObject().SetActive(false);
        }
    }
    // A list for another chest does not answer the claim. The comparison has to come before the
    // key is moved from below.
    if (pendingKey_ == key) {
        SetPending(false);
    }
    if (engine::ui::Text* status = _txtStatus.get()) {
        status->SetText("");
    }
    CurrentDropKey = std::move(key);
    // CurrentDropKey must already be set here, since DestroyChest looks the chest up by it.
    if (coins == 0 && count == 0) {
        DestroyChest();
        if (UIWindow* window = _window.get()) {
            window->gameObject().SetActive(false);
        }
        return;
    }
    // With coins and nine entries, the coins take slot 0, seven entries take slots 1 to 7 and two
    // are counted as dropped.
    std::size_t next = 0;
    if (coins > 0 && next < _items.size()) {
        Fill(next++, {CurrentDropKey, LootItemData::kCoinsItemID}, LootItemData::kCoinsItemID, coins, 0, 0);
    }
    std::size_t dropped = 0;
    for (const LootItemData& entry : entries) {
        if (next >= _items.size()) {
            ++dropped;
            continue;
        }
        // The tag carries the entry's own LootIndex, not the slot number, as coins shift the row
        // by one. An entry with durability 0 passes its count instead.
        Fill(next++, {CurrentDropKey, entry.LootIndex}, entry.ItemID, entry.Count,
             entry.Durability != 0 ? entry.Durability : entry.Count, entry.Hours);
    }
    if (dropped > 0) {
        engine::Log::Warning("loot window: " + std::to_string(dropped) + " entries of chest " +
                             CurrentDropKey + " do not fit its slots; left out");
    }
    UIExtensions::RebuildLayout(this);
}

void UIDropController::DestroyChest() {
    if (NpcDropChestInteractable* chest = NpcDropChestInteractable::Find(CurrentDropKey)) {
        if (engine::GameObject* model = chest->SelectedChest.get()) {
            engine::Destroy(model);
        }
    }
}

}  // namespace game
