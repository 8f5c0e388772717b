// The fast upgrade window at the anvil: bag items of upgrade level below 5 pressed into a row of
// slots, the total price worked out from the server's price table, and after one confirmation one
// upgrade request per filled slot, each sent once the previous one is answered, every slot marked
// with its success or failure.
#pragma once

#include <cstdint>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class ItemData;
class UIItemBasev2;

class UIFastItemUpgradeController : public Singleton<UIFastItemUpgradeController> {
public:
    static constexpr std::int32_t kLowClassUpgradePrice = 30000;
    static constexpr std::int32_t kMiddleClassUpgradePrice = 300000;
    static constexpr std::int32_t kHighClassUpgradePrice = 2800000;
    static constexpr std::int32_t kUniqueUpgradePrice = 3200000;
    static constexpr std::int32_t kChitinMDUpgradePrice = 700000;
    static constexpr const char* kNoReply = "The fast upgrade got no answer from the server and stopped.";
    static constexpr const char* kStaleSlot =
        "An item of the fast upgrade has moved in the bag; it is left out.";

    // The price table, shared by the whole run of the program until the server sends its own.
    static inline std::int32_t LowClassUpgradePrice = kLowClassUpgradePrice;
    static inline std::int32_t MiddleClassUpgradePrice = kMiddleClassUpgradePrice;
    static inline std::int32_t HighClassUpgradePrice = kHighClassUpgradePrice;
    static inline std::int32_t UniqueUpgradePrice = kUniqueUpgradePrice;
    static inline std::int32_t ChitinMDUpgradePrice = kChitinMDUpgradePrice;

    engine::Handle<engine::ui::Text> _txtTittle;
    engine::Handle<engine::ui::Text> _txtReqCoin;
    engine::Handle<engine::ui::Button> _btnOK;
    engine::Handle<engine::ui::Button> _btnCancel;
    engine::ui::SpritePtr _disableSprite;
    engine::ui::SpritePtr _successSprite;
    engine::ui::SpritePtr _failedSprite;
    std::vector<engine::Handle<UIItemBasev2>> _upgradeItemList;
    std::vector<engine::Handle<UIItemBasev2>> _inventoryItemList;
    int _nextIndex = 0;
    bool _isUpgrading = false;
    engine::Handle<UIItemBasev2> _currentSlot;

    UIFastItemUpgradeController();

    static bool IsValidUpgradeItem(const UIItemBasev2& widget);
    static void ResetPrices();
    bool IsAllreadyActive(const UIItemBasev2& widget) const;
    // The coins a run over the filled slots costs.
    std::int64_t TotalNeedPrice() const;
    void UpdateTotalNeedPrice();
    void NextUpgrade();
    void ItemUpgradeState(UIItemBasev2& slot, bool success);
    void MarkInvalidItem(UIItemBasev2& widget);
    void AddUpgradeItem(UIItemBasev2& widget);
    void OnUpgradeClicked();
    void StartFastUpgrade();
    void ResetPanel();
    void ReceivedFastUpgradePacket(vnet::PacketReader& reader);

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void Update() override;

private:
    ReceiverSet receivers_;
    bool initialised_ = false;
    double sentAt_ = 0.0;
};

}  // namespace game
