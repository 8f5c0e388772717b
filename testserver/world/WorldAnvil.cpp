/*
 * Answers upgrade, fast upgrade and dismember requests for a bag that the caller lends by
 * reference. A request that changes the bag is read first, then matched against the script's rules
 * and the bag with Holds, and only then acted on, so a refused one leaves slots and coins as they
 * were. The reply goes out ahead of the slot updates it causes. Nothing is kept between requests:
 * Bag and Out are passed by value but hold references, so each change reaches the caller.
 */
#include "testserver/world/WorldAnvil.h"

#include <algorithm>

#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "testserver/world/WorldSession.h"

namespace testserver {

namespace {

using vnet::Packets;

constexpr int32_t kRateData = 0;
constexpr int32_t kAccessoryRateData = 1;
constexpr int32_t kUpgrade = 2;
constexpr int32_t kAccessoryUpgrade = 3;
// Codes 4 and 5 appear only in replies. A client asks for a preview by a flag on code 2 or 3, and
// a request that arrives with 4 or 5 is ignored.
constexpr int32_t kPreview = 4;
constexpr int32_t kAccessoryPreview = 5;
constexpr int32_t kFieldCoin = 18;

std::vector<uint8_t> Bytes(vnet::PacketWriter& w) {
    return w.ToArray();
}

}  // namespace

// The first rule for the item wins, so a second rule with the same item is never reached. The
// pointer leads into the rules vector and lasts only as long as that vector is unchanged.
const WorldUpgrade* WorldAnvil::RuleFor(const std::vector<WorldUpgrade>& rules, int32_t itemId) {
    auto it = std::find_if(rules.begin(), rules.end(),
                           [itemId](const WorldUpgrade& r) { return r.item == itemId; });
    return it == rules.end() ? nullptr : &*it;
}

bool WorldAnvil::Holds(const std::vector<WorldItem>& slots, const std::vector<Named>& named) {
    for (const Named& n : named) {
        // Skipped before the range check, so an unused entry may carry any slot number.
        if (n.id == 0) {
            continue;
        }
        if (n.slot < 0 || static_cast<std::size_t>(n.slot) >= slots.size()) {
            return false;
        }
        const WorldItem& held = slots[static_cast<std::size_t>(n.slot)];
        // Counts how often the slot is named, since a run takes one unit per entry. A slot holding
        // 1 unit but named twice gives times = 2 and is refused; with 2 units it passes.
        const auto times = std::count_if(named.begin(), named.end(), [&n](const Named& other) {
            return other.slot == n.slot && other.id != 0;
        });
        if (held.id != n.id || held.count < times) {
            return false;
        }
    }
    return true;
}

// The slot must have passed Holds, as it is used as an index without a check here.
void WorldAnvil::TakeOne(Bag bag, int32_t slot, Out out) {
    WorldItem& item = bag.slots[static_cast<std::size_t>(slot)];
    item.count = static_cast<int16_t>(item.count - 1);
    if (item.count <= 0) {
        item = WorldItem{};
        // An emptied slot is reset but keeps its number, because SlotUpdate is given nothing else
        // to tell which slot changed.
        item.slot = slot;
        item.count = 0;
    }
    out.payloads.push_back(WorldSession::SlotUpdate(item));
}

void WorldAnvil::Reply(Out out, int32_t sub, bool ok, const std::vector<int32_t>& values) {
    vnet::PacketWriter w(Packets::ITEM_UPGRADE);
    w.WriteInt(sub);
    // Preview replies have no ok flag: the values follow the code directly. OnItemUpgrade uses the
    // preview codes only for an accepted request.
    if (sub != kPreview && sub != kAccessoryPreview) {
        w.WriteBool(ok);
    }
    if (ok) {
        for (int32_t v : values) {
            w.WriteInt(v);
        }
    }
    out.payloads.push_back(Bytes(w));
}

void WorldAnvil::OnItemUpgrade(vnet::PacketReader& reader, const std::vector<WorldUpgrade>& rules, Bag bag,
                               Out out) {
    const int32_t sub = reader.ReadInt();
    const bool accessory = sub == kAccessoryRateData || sub == kAccessoryUpgrade;
    if (!accessory && sub != kRateData && sub != kUpgrade) {
        out.lines.push_back("world: the anvil ignores sub-opcode " + std::to_string(sub));
        return;
    }
    std::vector<Named> named;
    // An upgrade names 1 item and 2 materials, an accessory upgrade 3 copies and 2 materials. All
    // entries are read before any check, so that the preview flag behind them is found at its
    // place.
    for (int k = 0; k < (accessory ? 5 : 3); ++k) {
        Named n;
        n.slot = reader.ReadByte();
        n.id = reader.ReadInt();
        named.push_back(n);
    }
    const bool running = sub == kUpgrade || sub == kAccessoryUpgrade;
    // The flag is read only for codes 2 and 3; the short circuit keeps a rating request from being
    // read further than its entries.
    const bool preview = running && reader.ReadBool();
    const Named item = named.front();
    const WorldUpgrade* rule = RuleFor(rules, item.id);
    const std::size_t items = accessory ? 3 : 1;
    // named[items] is the first material, at index 1 or 3, and must be present. The one after it
    // may be left out with id 0.
    bool valid = rule != nullptr && Holds(bag.slots, named) && named[items].id != 0;
    // The three accessories are three copies of one item.
    for (std::size_t k = 1; k < items && valid; ++k) {
        valid = named[k].id == item.id;
    }
    if (!valid) {
        out.lines.push_back("world: the anvil refuses item " + std::to_string(item.id) + " in slot " +
                            std::to_string(item.slot));
        // A refused preview is answered here too, under the run's code 2 or 3 with false, not
        // under a preview code.
        Reply(out, sub, false, {});
        return;
    }
    if (!running) {
        out.lines.push_back("world: the anvil rates item " + std::to_string(item.id) + " at " +
                            std::to_string(rule->rate) + " for " + std::to_string(rule->cost) + " coins");
        // The rate is only shown. Whether the upgrade succeeds is decided by the rule's result,
        // without any dice.
        Reply(out, sub, true, {rule->rate, rule->cost});
        return;
    }
    // Comes before the coin check, so a preview works with an empty purse. A rule without its own
    // preview item shows its result.
    if (preview) {
        Reply(out, accessory ? kAccessoryPreview : kPreview, true,
              {rule->preview != 0 ? rule->preview : rule->result});
        return;
    }
    if (bag.coins < rule->cost) {
        out.lines.push_back("world: the anvil refuses the upgrade: too few coins");
        Reply(out, sub, false, {});
        return;
    }
    bag.coins -= rule->cost;
    Reply(out, sub, true, {rule->result});
    // Takes one unit for every used entry, the upgraded item and all its copies included, whether
    // the upgrade succeeds or not.
    for (const Named& n : named) {
        if (n.id != 0) {
            TakeOne(bag, n.slot, out);
        }
    }
    if (rule->result > 0) {
        // The result takes the place of the item named first, so that slot is sent twice: once
        // after the taking and once with the new item.
        WorldItem& into = bag.slots[static_cast<std::size_t>(item.slot)];
        into.slot = item.slot;
        into.id = rule->result;
        into.count = 1;
        out.payloads.push_back(WorldSession::SlotUpdate(into));
    }
    vnet::PacketWriter coins(Packets::FIELD_CHANGED);
    coins.WriteInt(-1);
    coins.WriteInt(kFieldCoin);
    // The new total is sent, not the amount taken.
    coins.WriteInt(bag.coins);
    out.payloads.push_back(Bytes(coins));
    vnet::PacketWriter anvil(Packets::MAGIC_ANVIL);
    anvil.WriteInt(rule->result > 0 ? 0 : 1);
    out.payloads.push_back(Bytes(anvil));
    out.lines.push_back(rule->result > 0 ? "world: the anvil turns item " + std::to_string(item.id) +
                                               " into " + std::to_string(rule->result)
                                         : "world: the anvil breaks item " + std::to_string(item.id));
}

void WorldAnvil::OnFastUpgrade(vnet::PacketReader& reader, const std::vector<WorldUpgrade>& rules, Bag bag,
                               Out out) {
    const int32_t sub = reader.ReadInt();
    vnet::PacketWriter w(Packets::ITEM_UPGRADE_FAST);
    // The price table is fixed and independent of the rules. Its prices are not charged below,
    // where an upgrade leaves the coins alone.
    if (sub == 2) {
        w.WriteInt(2);
        for (int32_t price : {30000, 300000, 2800000, 3200000}) {
            w.WriteInt(price);
        }
        w.WriteString("Fast Upgrade");
        w.WriteInt(700000);
        out.payloads.push_back(Bytes(w));
        return;
    }
    if (sub != 0) {
        return;
    }
    Named item;
    // The id comes before the slot here, the reverse of the order in OnItemUpgrade.
    item.id = reader.ReadInt();
    item.slot = reader.ReadByte();
    const WorldUpgrade* rule = RuleFor(rules, item.id);
    // A request with code 0 is answered with code 1, followed by the flag for accepted or refused.
    w.WriteInt(1);
    if (rule == nullptr || !Holds(bag.slots, {item})) {
        out.lines.push_back("world: the fast upgrade refuses item " + std::to_string(item.id));
        w.WriteBool(false);
        out.payloads.push_back(Bytes(w));
        return;
    }
    w.WriteBool(true);
    w.WriteInt(rule->result);
    out.payloads.push_back(Bytes(w));
    TakeOne(bag, item.slot, out);
    if (rule->result > 0) {
        WorldItem& into = bag.slots[static_cast<std::size_t>(item.slot)];
        into.slot = item.slot;
        into.id = rule->result;
        into.count = 1;
        out.payloads.push_back(WorldSession::SlotUpdate(into));
    }
}

void WorldAnvil::OnDismember(vnet::PacketReader& reader, const WorldDismember& offer, Bag bag, Out out) {
    const int32_t sub = reader.ReadInt();
    vnet::PacketWriter w(Packets::ITEM_DISMEMBER);
    w.WriteInt(sub);
    if (sub == 0) {
        w.WriteBool(true);
        w.WriteString("Parcalanabilir esyalar");
        w.WriteString("Items that can be dismembered");
        w.WriteString("https://help.example/dismember");
        w.WriteInt(static_cast<int32_t>(offer.items.size()));
        for (int32_t id : offer.items) {
            w.WriteInt(id);
        }
    } else if (sub == 1) {
        // The ids are read and dropped: the preview depends only on how many there are. With a
        // price of 100, three items show 300, and the rewards are the script's whole list either
        // way.
        const int n = reader.ReadByte();
        for (int k = 0; k < n; ++k) {
            reader.ReadInt();
        }
        w.WriteBool(true);
        w.WriteInt(offer.price * n);
        w.WriteInt(static_cast<int32_t>(offer.rewards.size()));
        for (const auto& reward : offer.rewards) {
            for (int32_t v : reward) {
                w.WriteInt(v);
            }
        }
    } else if (sub == 2) {
        Named item;
        item.id = reader.ReadInt();
        item.slot = reader.ReadByte();
        const bool listed = std::find(offer.items.begin(), offer.items.end(), item.id) != offer.items.end();
        const bool accepted = listed && Holds(bag.slots, {item}) && bag.coins >= offer.price;
        w.WriteBool(accepted);
        if (accepted) {
            // The second flag is present only in an accepted answer, so a refusal ends after its
            // first flag.
            w.WriteBool(offer.success);
        }
        out.payloads.push_back(Bytes(w));
        out.lines.push_back(accepted ? "world: item " + std::to_string(item.id) + " is dismembered"
                                     : "world: the dismember refuses item " + std::to_string(item.id));
        if (accepted) {
            // An accepted item is paid for and used up even when the script lets it fail; only the
            // reward depends on success.
            bag.coins -= offer.price;
            TakeOne(bag, item.slot, out);
            if (offer.success && !offer.rewards.empty()) {
                // The first reward goes into the first empty bag slot.
                for (std::size_t k = 14; k <= 41 && k < bag.slots.size(); ++k) {
                    if (bag.slots[k].id == 0) {
                        bag.slots[k].slot = static_cast<int32_t>(k);
                        bag.slots[k].id = offer.rewards.front()[0];
                        bag.slots[k].count = static_cast<int16_t>(offer.rewards.front()[1]);
                        out.payloads.push_back(WorldSession::SlotUpdate(bag.slots[k]));
                        break;
                    }
                }
            }
        }
        return;
    } else {
        return;
    }
    // Reached for codes 0 and 1 only; code 2 has sent its reply ahead of its slot updates, and
    // other codes send nothing.
    out.payloads.push_back(Bytes(w));
}

}  // namespace testserver
