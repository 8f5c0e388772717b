/*
 * Answers one ITEM_SEAL request at a time and remembers between packets, in accepted_, whether the
 * last code matched. Each code request sets accepted_ afresh, so a wrong code after a right one
 * closes the desk again. A seal or unseal passes its checks before anything changes, so a refusal
 * leaves the bag and the coins as they were. A granted one sends the slot, the coins and the
 * result, in that order.
 */
#include "testserver/world/WorldItemSeal.h"

#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "testserver/world/WorldSession.h"

namespace testserver {

namespace {

constexpr int32_t kPasswordActivate = 0;
constexpr int32_t kPasswordResult = 1;
constexpr int32_t kSeal = 2;
constexpr int32_t kUnseal = 3;
constexpr int32_t kBagFirst = 14;
constexpr int32_t kBagLast = 41;
constexpr int32_t kFieldCoin = 18;

}  // namespace

std::vector<uint8_t> WorldItemSeal::Reply(int32_t sub, bool ok) {
    vnet::PacketWriter w(vnet::Packets::ITEM_SEAL);
    w.WriteInt(sub);
    w.WriteBool(ok);
    return w.ToArray();
}

void WorldItemSeal::OnPacket(vnet::PacketReader& reader, Bag bag, Out out) {
    const int32_t sub = reader.ReadInt();
    if (sub == kPasswordActivate) {
        // The code itself is never printed.
        accepted_ = !rules_.code.empty() && reader.ReadString() == rules_.code;
        out.payloads.push_back(Reply(kPasswordResult, accepted_));
        out.lines.push_back(std::string("world: the seal code is ") + (accepted_ ? "accepted" : "refused"));
        return;
    }
    if (sub != kSeal && sub != kUnseal) {
        out.lines.push_back("world: item seal sub-op " + std::to_string(sub) + " not understood");
        return;
    }
    const int32_t itemId = reader.ReadInt();
    const int32_t slot = reader.ReadInt();
    const char* what = sub == kSeal ? "seal" : "unseal";
    auto refuse = [&](const std::string& why) {
        out.payloads.push_back(Reply(sub, false));
        out.lines.push_back(std::string("world: the ") + what + " of slot " + std::to_string(slot) +
                            " is refused: " + why);
    };
    if (!accepted_) {
        refuse("no seal code accepted");
        return;
    }
    // The range tests come before the lookup, which would otherwise index outside the vector; slot
    // 13 or 42 stops here even when the bag has such an entry. Item id 0 is refused even if the
    // slot's id is 0 too.
    if (slot < kBagFirst || slot > kBagLast || slot >= static_cast<int32_t>(bag.slots.size()) ||
        bag.slots[static_cast<std::size_t>(slot)].id != itemId || itemId == 0) {
        refuse("the slot does not hold item " + std::to_string(itemId));
        return;
    }
    WorldItem& item = bag.slots[static_cast<std::size_t>(slot)];
    // A seal needs flag 0 and an unseal flag 1, so an item with another flag, such as 2, is
    // refused for both.
    if (item.flag != (sub == kSeal ? 0 : 1)) {
        refuse(sub == kSeal ? "the item is not unsealed" : "the item is not sealed");
        return;
    }
    if (bag.coins < rules_.fee) {
        refuse("too few coins");
        return;
    }
    bag.coins -= rules_.fee;
    item.flag = sub == kSeal ? 1 : 0;
    out.payloads.push_back(WorldSession::SlotUpdate(item));
    vnet::PacketWriter coins(vnet::Packets::FIELD_CHANGED);
    coins.WriteInt(-1);
    coins.WriteInt(kFieldCoin);
    coins.WriteInt(bag.coins);
    out.payloads.push_back(coins.ToArray());
    out.payloads.push_back(Reply(sub, true));
    out.lines.push_back(std::string("world: slot ") + std::to_string(slot) + " is " + what + "ed");
}

}  // namespace testserver
