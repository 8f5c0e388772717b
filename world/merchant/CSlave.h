// A hired merchant standing in the world while its owner is away, and the
// twelve stall records it offers. The slave controller makes one from its
// template for each SLAVE_INFO; the goods are overwritten in place by updates.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace vnet {
class PacketReader;
class PacketWriter;
}  // namespace vnet

namespace game {

// One stall slot; item id 0 is an empty slot. The sales fields travel only in the owner's view.
struct MerchantItemData {
    int32_t ItemID = 0;
    int32_t ItemCount = 0;
    int32_t ItemDuration = 0;
    int32_t ItemPrice = 0;
    int32_t SoldItemCount = 0;
    uint64_t ClaimablePrice = 0;
    uint64_t ClaimedPrices = 0;
    bool IsClaimed = false;
    uint64_t Serial = 0;

    // Fields outside the form keep their values.
    void ReadFrom(vnet::PacketReader& reader, bool withSales);
    void Write(vnet::PacketWriter& writer, bool withSales) const;
};

class CSlave : public engine::Component {
public:
    static constexpr int kSlotCount = 12;
    static constexpr const char* kTemplate = "SlaveMerchant";

    // Where the merchant name plate is drawn over the figure.
    engine::Handle<engine::GameObject> MerchantNamePlateTransform;
    int32_t SlaveID = 0;
    std::string strUserName;
    int32_t UserSocketID = -1;
    std::array<MerchantItemData, kSlotCount> merchantItemDatas{};

    // The twelve records of the basic form, in slot order, in place.
    void ReadMerchantData(vnet::PacketReader& reader);

    // The stall template: a seated figure behind a counter under an awning, as low-poly shapes.
    static void RegisterTemplate();
};

}  // namespace game
