// The zone's extras a world scenario may hold, sent once the character is in:
// hired merchants standing with their goods (SLAVE), the zone's military camps
// (MILITARY_CAMP, answered again after a camp change), the castle gate's state
// and newcomer marks (CHICKEN_SYSTEM) of players already there; the merchant item search
// (MERCHANT_ITEM_SEARCH) lists what the stalls offer.
//
//   "slaves": [{"id": 7001, "owner": "Mira", "position": [3, 0, -7], "facing": 200,
//               "goods": [{"slot": 0, "id": 389010000, "count": 20, "price": 150, "serial": 1}]}],
//   "camps": {"zone": 1, "list": [{"id": 4, "name": "North Camp", "zone": 31}]},
//   "gate_open": true,
//   "newcomers": [1]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/PacketReader.h"

namespace testserver {

struct WorldStallGoods {
    int32_t slot = 0;
    int32_t id = 0;
    int32_t count = 1;
    int32_t duration = 0;
    int32_t price = 0;
    uint64_t serial = 0;
};

struct WorldStall {
    int32_t id = 0;
    std::string owner;
    std::array<float, 3> position{};
    float facing = 0.0f;
    std::vector<WorldStallGoods> goods;
};

struct WorldCamp {
    int32_t id = 0;
    std::string name;
    int32_t zone = 0;
};

struct WorldZoneFeatures {
    static constexpr int kStallSlots = 12;

    std::vector<WorldStall> slaves;
    std::optional<int32_t> campZone;
    std::vector<WorldCamp> camps;
    std::optional<bool> gateOpen;
    std::vector<int32_t> newcomers;

    // Throws ScenarioError naming the origin and the place of a bad value.
    static WorldZoneFeatures Parse(const nlohmann::json& world, const std::string& origin);

    // What goes out after the units on entering.
    std::vector<std::vector<uint8_t>> OnEnter() const;
    // A client's MILITARY_CAMP (reader after the opcode): a camp change is answered with the list
    // as seen from the camp's zone (the base keeps the zone of the list). Adds a line.
    std::vector<std::vector<uint8_t>> OnCampPacket(vnet::PacketReader& reader,
                                                   std::vector<std::string>& lines);

    // A client's MERCHANT_ITEM_SEARCH (reader after the opcode): the list of every stall's goods is
    // answered with a clear marker, then the stalls with goods; a message or move request adds a line.
    std::vector<std::vector<uint8_t>> OnMerchantSearch(vnet::PacketReader& reader,
                                                       std::vector<std::string>& lines) const;

    static std::vector<uint8_t> SlaveInfo(const WorldStall& stall);
    static std::vector<uint8_t> MerchantItems(const std::vector<WorldStall>& stalls);
    static std::vector<uint8_t> CampList(int32_t zone, const std::vector<WorldCamp>& camps);
};

}  // namespace testserver
