// The exchanges of the local game server: bag items that open into a choice of rewards
// (EXCHANGE_ITEM), combinations of items with a previewed rate (SHOJIN_EXCHANGE), generator items
// that turn into the next of a list of results (CHAOTIC_EXCHANGE) and swaps within an exchange set
// (CROSS_EXCHANGE). Every bag slot a request names must still hold the item it names, or the request
// is refused; what an accepted request takes and gives goes out as slot updates.
//
//   "exchanges": {
//     "items": [{"item": 900600000, "select": 2,
//                "rewards": [[1, 389010000, 10, 0, 0], [2, 389020000, 5, 0, 0]]}],   // [id, item, count,
//                durability, day]
//     "combinations": [{"items": [[389010000, 2], [330110000, 1]], "result": 330120000, "rate": 2500,
//                       "success": true}],
//     "generator": {"items": [900700000], "results": [[389010000, 3], [330110000, 1]]},
//     "cross": {"tr": "...", "en": "...",
//               "sets": [{"items": [130110000, 120110000], "rate": 5000, "cost": 1500000, "success": true}]}
//   }
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/PacketReader.h"

namespace testserver {

struct WorldItem;

struct WorldExchangeOffer {
    int32_t item = 0;
    uint8_t select = 0;
    std::vector<std::array<int32_t, 5>> rewards;
};

struct WorldCombination {
    std::vector<std::pair<int32_t, int32_t>> items;  // (item id, count)
    int32_t result = 0;
    int32_t rate = 0;
    bool success = true;
};

struct WorldCrossSet {
    std::vector<int32_t> items;
    int32_t rate = 0;
    int32_t cost = 0;
    bool success = true;
};

struct WorldExchanges {
    std::vector<WorldExchangeOffer> offers;
    std::vector<WorldCombination> combinations;
    std::vector<int32_t> generatorItems;
    std::vector<std::pair<int32_t, int32_t>> generatorResults;
    std::string crossTR;
    std::string crossEN;
    std::vector<WorldCrossSet> crossSets;

    // Throws ScenarioError naming the origin and the place of a bad value.
    static WorldExchanges Parse(const nlohmann::json& world, const std::string& origin);
};

class WorldExchange {
public:
    struct Out {
        std::vector<std::vector<uint8_t>>& payloads;
        std::vector<std::string>& lines;
    };
    struct Bag {
        std::vector<WorldItem>& slots;
        int32_t& coins;
    };

    // EXCHANGE_ITEM's list of exchangeable items, sent on entering (nothing without offers).
    static void OnEnter(const WorldExchanges& rules, Out out);
    static void OnItemExchange(vnet::PacketReader& reader, const WorldExchanges& rules, Bag bag, Out out);
    static void OnCombination(vnet::PacketReader& reader, const WorldExchanges& rules, Bag bag, Out out);
    // The generator's results come in turn, so a run of requests shows each of them.
    void OnGenerator(vnet::PacketReader& reader, const WorldExchanges& rules, Bag bag, Out out);
    static void OnCrossExchange(vnet::PacketReader& reader, const WorldExchanges& rules, Bag bag, Out out);

private:
    // The formula whose items are exactly the named ones, counts summed by item.
    static const WorldCombination* FormulaFor(const WorldExchanges& rules,
                                              const std::vector<std::array<int32_t, 3>>& named);
    static std::vector<std::array<int32_t, 3>> ReadCombination(vnet::PacketReader& reader);
    static bool Holds(const std::vector<WorldItem>& slots, int32_t slot, int32_t id, int32_t count);
    static void Take(Bag bag, int32_t slot, int32_t count, Out out);
    // Into a bag slot holding the item already when it stacks, else the first empty one.
    static bool Give(Bag bag, int32_t id, int32_t count, int32_t durability, bool stacks, Out out);
    static void Coins(Bag bag, Out out);

    std::size_t nextGeneratorResult_ = 0;
};

}  // namespace testserver
