// The window of an opened loot chest: the coins first, then the chest's items, one slot each.
// Touching a slot claims that entry, the collect-all button claims everything; every claim is one
// request, and the server's next list for the chest redraws the window (an empty one closes it
// and removes the chest). One claim per chest is on its way at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace game {

class UIItemBasev2;
class UIWindow;

struct LootClaimTag {
    std::string DropKey;
    int32_t LootIndex = 0;
};

class UIDropController : public Singleton<UIDropController> {
public:
    // A claim of everything the chest holds.
    static constexpr int32_t kClaimAll = 100;
    // Seconds a claim waits for the chest's next list before claims are taken again.
    static constexpr float kClaimTimeout = 5.0f;
    static constexpr const char* kNoAnswer = "The chest does not answer. Try again.";

    engine::Handle<engine::ui::Button> _btnCollectAll;
    engine::Handle<engine::ui::Button> _btnClose;
    std::vector<engine::Handle<UIItemBasev2>> _items;
    engine::Handle<engine::ui::Text> _txtStatus;
    engine::Handle<UIWindow> _window;
    std::string CurrentDropKey;

    UIDropController();

    void ReceivedDropItemList(vnet::PacketReader& reader);
    void DestroyChest();
    bool IsShown() const;
    // The claim tag of a slot, or none for an empty slot.
    const LootClaimTag* TagOf(const UIItemBasev2& slot) const;
    void Claim(const std::string& dropKey, int32_t lootIndex);
    bool ClaimPending() const { return pendingAt_ >= 0.0; }

protected:
    void InitializeInstance() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Fill(std::size_t slot, const LootClaimTag& tag, int32_t itemId, int32_t count, int32_t durability,
              int32_t hours);
    void SetPending(bool pending);

    ReceiverSet receivers_;
    std::vector<std::optional<LootClaimTag>> tags_;
    double pendingAt_ = -1.0;
    std::string pendingKey_;
};

}  // namespace game
