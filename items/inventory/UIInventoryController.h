// The inventory: the one flat list of everything the local player owns and wears (`UserItems`,
// replaced whole by the own info and changed in place only by the server's slot updates), the
// lookups and wear rules every item panel uses, the requests that move items between slots, and
// the bag window that shows the list and lets the player drag, equip, remove and use items.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/data/ObservableEvent.h"
#include "core/items/ItemData.h"
#include "core/items/UserItemData.h"
#include "core/services/InventoryService.h"
#include "core/singleton/Singleton.h"
#include "core/ui/widgets/DoubleClickDetector.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "items/inventory/InventoryHooks.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
struct PointerEventData;
}  // namespace engine::ui

namespace game {

class MainPlayer;
class PlayerBase;
class UIItemBasev2;
class UIMoveArea;

using UserItemPtr = std::shared_ptr<UserItemData>;

class UIInventoryController : public Singleton<UIInventoryController>, public InventoryService {
public:
    static constexpr std::int32_t RIGHTEAR = 0;
    static constexpr std::int32_t HEAD = 1;
    static constexpr std::int32_t LEFTEAR = 2;
    static constexpr std::int32_t NECK = 3;
    static constexpr std::int32_t PAULDRON = 4;
    static constexpr std::int32_t PETSLOT = 5;
    static constexpr std::int32_t RIGHTHAND = 6;
    static constexpr std::int32_t BELTSLOT = 7;
    static constexpr std::int32_t LEFTHAND = 8;
    static constexpr std::int32_t RIGHTRING = 9;
    static constexpr std::int32_t PAD = 10;
    static constexpr std::int32_t LEFTRING = 11;
    static constexpr std::int32_t GLOVE = 12;
    static constexpr std::int32_t FOOT = 13;
    static constexpr std::int32_t CWING = 42;
    static constexpr std::int32_t CHELMET = 43;
    static constexpr std::int32_t CLEFT = 44;
    static constexpr std::int32_t CRIGHT = 45;
    static constexpr std::int32_t CTOP = 46;
    static constexpr std::int32_t FAIRY = 47;
    static constexpr std::int32_t TATTO = 48;
    // Every bag scan runs over these slots, in index order.
    static constexpr std::int32_t kBagFirst = 14;
    static constexpr std::int32_t kBagLast = 41;
    static constexpr std::int32_t kBagSize = kBagLast - kBagFirst + 1;
    // Taken off by UnEquipItem, shown and worn by nothing.
    static constexpr std::int32_t kSpareSlot = 49;

    // The coin price of the monster stone's fast exchange; the remote configuration sets it.
    static constexpr std::int32_t kDefaultFastMonsterStonePrice = 1000000;
    static inline std::int32_t FAST_MS_PRICE = kDefaultFastMonsterStonePrice;

    UIInventoryController();
    ~UIInventoryController() override;

    // --- the owned items ---
    const std::vector<UserItemPtr>& UserItems() const { return userItems_; }
    // Replaces the whole list; record k gets slot index k.
    void SetUserItems(std::vector<UserItemData> items);
    // Null when slot < 0 or beyond the list.
    UserItemData* GetUserItem(std::int32_t slot) const;
    // The first bag record holding the item (whatever its amount); null when none or the id is unknown.
    UserItemData* GetItemSlotByID(std::int32_t itemId);
    // The sum of the amounts of the item in the bag; 0 for an unknown id.
    std::int32_t GetItemCount(std::int32_t itemId);
    // The amount of the first bag record of the item holding any; 0 when none or the id is unknown.
    std::int32_t GetFirstItemCount(std::int32_t itemId);
    std::int32_t GetEmptyInventorySlot() const;
    std::int32_t GetEmptyCount() const;

    // --- where items may be worn ---
    std::int32_t GetValidEquipPos(const ItemData& item) const;
    bool IsValidEquipSlot(const ItemData& item, std::int32_t slot) const;
    // Clears the other hand for a two-handed or one-handed item; false when the equip may not be sent.
    bool PrepareTwoHandedEquip(const ItemData& item);
    void EquipItem(std::int32_t slot);
    void UnEquipItem(std::int32_t slot);
    // The swap request; the records change only when the server answers with slot updates.
    static void SendSwap(std::int32_t from, std::int32_t to);

    // --- the server's answers ---
    void ReceivedItemSlotUpdate(vnet::PacketReader& reader);
    void ReceivedEquipmentVisualUpdate(vnet::PacketReader& reader);
    // Applies (or takes off) the transformation costume of slot 46 on a player.
    void EquipmentCospre(PlayerBase& player, std::int32_t itemId);

    // --- the window (scene references) ---
    std::vector<engine::Handle<UIItemBasev2>> _itemList;
    engine::Handle<engine::ui::Button> _btnExtraOpen;
    engine::Handle<engine::ui::Button> _btnExtraClose;
    engine::Handle<engine::GameObject> _magicbagPanel;
    engine::Handle<engine::ui::Button> _btnArrange;
    engine::Handle<engine::ui::Button> _btnRefund;
    engine::Handle<engine::ui::Button> _btnCrossExchange;
    engine::Handle<engine::ui::Button> _btnItemDismember;
    engine::Handle<engine::ui::Text> _txtCoin;
    engine::Handle<engine::ui::Text> _txtMagicBagTimer;
    engine::Handle<engine::ui::Image> _imgNationBG;
    std::vector<engine::ui::SpritePtr> _nationBgSprites;
    engine::Handle<UIMoveArea> _itemRemoveArea;
    engine::Handle<engine::ui::Image> _imgDraggingIcon;
    engine::Handle<UIItemBasev2> _draggingItem;
    engine::Handle<UIItemBasev2> _hoveredItem;
    DoubleClickDetector _doubleClick;
    // The game screen's button that opens and closes the bag.
    engine::Handle<engine::ui::Button> _btnOpenBag;

    void OnArrangeClicked();
    void ToggleMagicBagPanel();
    void OnRefundClicked();
    void OnCrossExchangeClicked();
    void OnDismemberClicked();
    void RefreshAllSlots();
    void RefreshCoins();
    void UpdateMagicBagTimer();
    void UpdateMagicBagTimer(std::time_t now);

    void OnDragging(UIItemBasev2& widget, engine::ui::PointerEventData& pointer);
    void PointerUp(UIItemBasev2& widget);
    void PointerHover(UIItemBasev2& widget);
    void PointerExit(UIItemBasev2& widget);

    // --- items used from the bag ---
    void UseScrollItem(std::uint8_t slot, std::int32_t itemId, std::int32_t skillId, bool onSelf);

    // InventoryService.
    const UserItemData* FindUserItem(std::int32_t slot) const override { return GetUserItem(slot); }
    const UserItemData* FindItemSlotByID(std::int32_t itemId) override { return GetItemSlotByID(itemId); }
    std::int32_t FirstItemCount(std::int32_t itemId) override { return GetFirstItemCount(itemId); }
    void EquipFromSlot(std::int32_t slot) override { EquipItem(slot); }

    static ObservableEvent<std::int32_t>& OnInventorySlotItemUpdated() {
        return InventoryService::OnInventorySlotItemUpdated();
    }

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The item of a record, or null for an empty slot or an id the item table lacks.
    static ItemDataPtr ItemOf(const UserItemData* record);
    ItemDataPtr ItemInSlot(std::int32_t slot) const;
    void RedrawSlot(std::int32_t slot);
    void ShowItemButtons(UIItemBasev2& widget);
    void ShowItemUseButtons(UIItemBasev2& widget, const ItemData& item);
    void ToggleEquip(std::int32_t slot);
    void AskRemove(UIItemBasev2& dragged);
    void ReleaseOnSlot(UIItemBasev2& dragged, UIItemBasev2& hovered);
    void AskNameChange(bool clan);
    void AskMonsterStone(bool fast);
    void AskAutoAttack(std::uint8_t slot);

    std::vector<UserItemPtr> userItems_;
    ReceiverSet receivers_;
    std::uint64_t coinsToken_ = 0;
    engine::Handle<MainPlayer> coinsOwner_;
    bool initialised_ = false;
    ObservableEvent<>::Token fetchToken_ = 0;
};

}  // namespace game
