/*
 * Moves stall records between packets and memory and registers the template that stalls are
 * instantiated from. Nothing in the stream names a field, so ReadFrom and Write must keep the same
 * order and be called with the same withSales as the other end. An object made from the template
 * already carries its CSlave component and plate anchor, which leaves its creator only the data to
 * fill in.
 */
#include "world/merchant/CSlave.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "world/looks/ItemModelShapes.h"

namespace game {

void MerchantItemData::ReadFrom(vnet::PacketReader& reader, bool withSales) {
    ItemID = reader.ReadInt();
    ItemCount = reader.ReadInt();
    ItemDuration = reader.ReadInt();
    ItemPrice = reader.ReadInt();
    // The sales block lies between the price and Serial, so a wrong flag here also garbles Serial
    // and every record after it.
    if (withSales) {
        SoldItemCount = reader.ReadInt();
        ClaimablePrice = reader.ReadULong();
        ClaimedPrices = reader.ReadULong();
        IsClaimed = reader.ReadBool();
    }
    Serial = reader.ReadULong();
}

void MerchantItemData::Write(vnet::PacketWriter& writer, bool withSales) const {
    writer.WriteInt(ItemID);
    writer.WriteInt(ItemCount);
    writer.WriteInt(ItemDuration);
    writer.WriteInt(ItemPrice);
    if (withSales) {
        writer.WriteInt(SoldItemCount);
        writer.WriteULong(ClaimablePrice);
        writer.WriteULong(ClaimedPrices);
        writer.WriteBool(IsClaimed);
    }
    writer.WriteULong(Serial);
}

void CSlave::ReadMerchantData(vnet::PacketReader& reader) {
    // Slots change as they are read, so a reader error midway leaves earlier slots new and later
    // ones old.
    for (MerchantItemData& record : merchantItemDatas) {
        record.ReadFrom(reader, false);
    }
}

void CSlave::RegisterTemplate() {
    // A repeated call leaves the first builder in place.
    if (engine::Templates::IsRegistered(kTemplate)) {
        return;
    }
    engine::Templates::Register(kTemplate, [](engine::GameObject& object) {
        engine::GameObject* root = &object;
        root->SetName(kTemplate);
        auto* slave = root->AddComponent<CSlave>();
        const engine::Color wood{0.55f, 0.36f, 0.2f, 1.0f};
        const engine::Color cloth{0.62f, 0.3f, 0.7f, 1.0f};
        ItemModelShapes::AddShape(*root, "Figure", "capsule", {0.0f, 0.7f, -0.5f}, {0.6f, 1.2f, 0.5f},
                                  {0.8f, 0.7f, 0.55f, 1.0f});
        ItemModelShapes::AddShape(*root, "Counter", "cube", {0.0f, 0.45f, 0.4f}, {2.0f, 0.9f, 0.7f}, wood);
        ItemModelShapes::AddShape(*root, "PostLeft", "cube", {-0.95f, 1.2f, 0.4f}, {0.1f, 2.4f, 0.1f}, wood);
        ItemModelShapes::AddShape(*root, "PostRight", "cube", {0.95f, 1.2f, 0.4f}, {0.1f, 2.4f, 0.1f}, wood);
        ItemModelShapes::AddShape(*root, "Awning", "cube", {0.0f, 2.45f, 0.0f}, {2.3f, 0.12f, 1.6f}, cloth);
        // The awning's top is at 2.45 + 0.06 = 2.51, so the plate's anchor at 2.9 clears it.
        engine::GameObject* anchor = engine::GameObject::Create("MerchantNamePlatePoint", root);
        anchor->transform().SetLocalPosition({0.0f, 2.9f, 0.0f});
        slave->MerchantNamePlateTransform = engine::Handle<engine::GameObject>(anchor);
    });
}

}  // namespace game
