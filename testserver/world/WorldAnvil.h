// The magic anvil of the local game server (and the bag's dismember, which works the same way): the rate and
// cost of an item or accessory upgrade (ITEM_UPGRADE sub-opcodes 0 and 1), its preview and the upgrade itself
// (2 and 3), answered from the world's upgrade rules. Every bag slot a request names must still hold the item
// id it names, or the request is refused (ok false); a run takes the coins and one of each material, turns
// the item into the rule's result (or loses it when the result is 0), then sends the slot updates and the
// anvil's effect (MAGIC_ANVIL).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/PacketReader.h"
#include "testserver/world/WorldScript.h"

namespace testserver {

class WorldAnvil {
public:
    struct Out {
        std::vector<std::vector<uint8_t>>& payloads;
        std::vector<std::string>& lines;
    };
    struct Bag {
        std::vector<WorldItem>& slots;
        int32_t& coins;
    };

    // One ITEM_UPGRADE payload, read after the opcode.
    static void OnItemUpgrade(vnet::PacketReader& reader, const std::vector<WorldUpgrade>& rules, Bag bag,
                              Out out);
    // One ITEM_UPGRADE_FAST payload: the price table, or one item upgraded by its rule for free.
    static void OnFastUpgrade(vnet::PacketReader& reader, const std::vector<WorldUpgrade>& rules, Bag bag,
                              Out out);
    // One ITEM_DISMEMBER payload: the list offered, a preview, or one item broken.
    static void OnDismember(vnet::PacketReader& reader, const WorldDismember& offer, Bag bag, Out out);

private:
    struct Named {
        int32_t slot = 0;
        int32_t id = 0;
    };
    static const WorldUpgrade* RuleFor(const std::vector<WorldUpgrade>& rules, int32_t itemId);
    // Each named slot holds its id, as many times as it is named; an id of 0 names nothing.
    static bool Holds(const std::vector<WorldItem>& slots, const std::vector<Named>& named);
    static void TakeOne(Bag bag, int32_t slot, Out out);
    static void Reply(Out out, int32_t sub, bool ok, const std::vector<int32_t>& values);
};

}  // namespace testserver
