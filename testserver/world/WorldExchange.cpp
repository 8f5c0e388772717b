/*
 * Plays the item trades of the script: rewards picked for an item, combinations, a generator, and
 * swaps within a set. Parse turns the script into rules, and each handler then reads one request
 * in wire order and tests it against these rules and the bag with Holds. Changes start only after
 * every check has passed, so a refusal costs nothing. Take and Give alter the bag and queue the
 * slot update in the same step, which keeps the client's view in line with the slots. Handlers
 * remember nothing of earlier requests except the generator's place in its result list.
 */
#include "testserver/world/WorldExchange.h"

#include <algorithm>
#include <map>

#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "testserver/tcp/Scenario.h"
#include "testserver/world/WorldScript.h"
#include "testserver/world/WorldSession.h"

namespace testserver {

namespace {

using nlohmann::json;
using vnet::Packets;

// Four groups follow, each counted from 0 for its own opcode, so equal values in different groups
// are unrelated. In this first one the client sends 1 and 3, while 0 and 2 are only sent to it.
constexpr int32_t kExchangableList = 0;
constexpr int32_t kReqExchange = 1;
constexpr int32_t kExchangeData = 2;
constexpr int32_t kExchangeItem = 3;
constexpr int32_t kCombine = 0;
constexpr int32_t kCombineResult = 1;
constexpr int32_t kPreview = 2;
constexpr int32_t kPreviewResult = 3;
constexpr int32_t kGenerate = 0;
constexpr int32_t kGenerateResult = 1;
constexpr int32_t kCrossData = 0;
constexpr int32_t kCrossExchange = 1;
constexpr int32_t kCrossable = 2;
constexpr int32_t kFieldCoin = 18;
// Give places items only in slots 14 to 41, both ends included, which makes 28 slots. Holds and
// Take accept any slot the vector has.
constexpr std::size_t kBagFirst = 14;
constexpr std::size_t kBagLast = 41;

}  // namespace

// A script without "exchanges" gives empty rules, which is valid. A wrong type or a missing
// required key surfaces as a ScenarioError that names the origin, so callers need not know the
// JSON library's exceptions.
WorldExchanges WorldExchanges::Parse(const json& world, const std::string& origin) {
    WorldExchanges x;
    const auto it = world.find("exchanges");
    if (it == world.end()) {
        return x;
    }
    try {
        const json& e = *it;
        // A missing list counts as empty, but an offer inside it must have "item" and "rewards",
        // since at() throws without them.
        for (const json& offer : e.value("items", json::array())) {
            WorldExchangeOffer o;
            o.item = offer.at("item").get<int32_t>();
            // How many rewards the player picks; the default 0 means that all of them are given.
            o.select = offer.value("select", uint8_t{0});
            for (const json& reward : offer.at("rewards")) {
                // Each reward must have five ints; a shorter array throws and ends up in the catch
                // below.
                o.rewards.push_back(reward.get<std::array<int32_t, 5>>());
            }
            // The number of rewards is sent as a single byte, so a longer list could not be
            // announced correctly.
            if (o.rewards.size() > 255) {
                throw ScenarioError(origin + ": world.exchanges.items: at most 255 rewards");
            }
            x.offers.push_back(std::move(o));
        }
        for (const json& formula : e.value("combinations", json::array())) {
            WorldCombination c;
            for (const json& item : formula.at("items")) {
                // A pair of item id and count.
                c.items.push_back(item.get<std::pair<int32_t, int32_t>>());
            }
            c.result = formula.at("result").get<int32_t>();
            c.rate = formula.value("rate", 0);
            // The outcome is set by the script so that a scenario can be repeated; the rate is
            // merely shown to the player.
            c.success = formula.value("success", true);
            x.combinations.push_back(std::move(c));
        }
        if (const auto g = e.find("generator"); g != e.end()) {
            // Once a generator is given, both of its lists are required, though either may be
            // empty. An empty result list makes OnGenerator refuse every item.
            x.generatorItems = g->at("items").get<std::vector<int32_t>>();
            for (const json& result : g->at("results")) {
                x.generatorResults.push_back(result.get<std::pair<int32_t, int32_t>>());
            }
        }
        if (const auto c = e.find("cross"); c != e.end()) {
            x.crossTR = c->value("tr", std::string());
            x.crossEN = c->value("en", std::string());
            for (const json& set : c->value("sets", json::array())) {
                WorldCrossSet s;
                s.items = set.at("items").get<std::vector<int32_t>>();
                s.rate = set.value("rate", 0);
                s.cost = set.value("cost", 0);
                s.success = set.value("success", true);
                x.crossSets.push_back(std::move(s));
            }
        }
    } catch (const json::exception& bad) {
        throw ScenarioError(origin + ": world.exchanges: " + bad.what());
    }
    return x;
}

// Refuses id 0, which marks an empty slot, and counts below 1, so a request naming zero or
// negative units never passes. For a slot holding 5, a count of 5 is accepted and 6 is not.
bool WorldExchange::Holds(const std::vector<WorldItem>& slots, int32_t slot, int32_t id, int32_t count) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size() || id == 0) {
        return false;
    }
    const WorldItem& held = slots[static_cast<std::size_t>(slot)];
    return held.id == id && held.count >= count && count > 0;
}

// Expects a slot and count that Holds has accepted; neither is checked again here.
void WorldExchange::Take(Bag bag, int32_t slot, int32_t count, Out out) {
    WorldItem& item = bag.slots[static_cast<std::size_t>(slot)];
    item.count = static_cast<int16_t>(item.count - count);
    if (item.count <= 0) {
        item = WorldItem{};
        // The reset slot keeps its number, since the update sent below is made from the item
        // alone.
        item.slot = slot;
        item.count = 0;
    }
    out.payloads.push_back(WorldSession::SlotUpdate(item));
}

// Looks for a stack of the same item if stacks is set, and otherwise, or if there is none, for the
// first empty bag slot. When neither is found, the bag stays unchanged, a line reports it and the
// result is false.
bool WorldExchange::Give(Bag bag, int32_t id, int32_t count, int32_t durability, bool stacks, Out out) {
    WorldItem* into = nullptr;
    for (std::size_t k = kBagFirst; k <= kBagLast && k < bag.slots.size() && stacks; ++k) {
        if (bag.slots[k].id == id) {
            into = &bag.slots[k];
            break;
        }
    }
    for (std::size_t k = kBagFirst; k <= kBagLast && k < bag.slots.size() && into == nullptr; ++k) {
        if (bag.slots[k].id == 0) {
            into = &bag.slots[k];
            into->slot = static_cast<int32_t>(k);
            // Starts the new slot at 0, so that the addition below serves both cases: 0 + 5 = 5 in
            // a new slot, 20 + 5 = 25 on a stack. Setting into also ends the loop.
            into->count = 0;
        }
    }
    if (into == nullptr) {
        out.lines.push_back("world: the bag has no room for item " + std::to_string(id));
        return false;
    }
    into->id = id;
    into->count = static_cast<int16_t>(into->count + count);
    // Replaces the durability on an existing stack too, so the value of the latest gift applies to
    // the whole stack.
    into->durability = static_cast<int16_t>(durability);
    out.payloads.push_back(WorldSession::SlotUpdate(*into));
    return true;
}

// Sends the new total, so it has to be called after the coins were changed.
void WorldExchange::Coins(Bag bag, Out out) {
    vnet::PacketWriter coins(Packets::FIELD_CHANGED);
    coins.WriteInt(-1);
    coins.WriteInt(kFieldCoin);
    coins.WriteInt(bag.coins);
    out.payloads.push_back(coins.ToArray());
}

void WorldExchange::OnEnter(const WorldExchanges& rules, Out out) {
    // Without offers no packet is sent at all, rather than an empty list.
    if (rules.offers.empty()) {
        return;
    }
    vnet::PacketWriter w(Packets::EXCHANGE_ITEM);
    w.WriteInt(kExchangableList);
    w.WriteInt(static_cast<int32_t>(rules.offers.size()));
    for (const WorldExchangeOffer& offer : rules.offers) {
        w.WriteInt(offer.item);
    }
    out.payloads.push_back(w.ToArray());
}

// A trade takes two requests: one asks for an item's rewards, the other names the picks. Nothing
// is stored in between, so the second is checked from the start, and an item moved away in the
// meantime is refused.
void WorldExchange::OnItemExchange(vnet::PacketReader& reader, const WorldExchanges& rules, Bag bag,
                                   Out out) {
    const int32_t sub = reader.ReadInt();
    if (sub != kReqExchange && sub != kExchangeItem) {
        return;
    }
    const int32_t slot = reader.ReadByte();
    const int32_t id = reader.ReadInt();
    const auto offer = std::find_if(rules.offers.begin(), rules.offers.end(),
                                    [id](const WorldExchangeOffer& o) { return o.item == id; });
    if (offer == rules.offers.end() || !Holds(bag.slots, slot, id, 1)) {
        out.lines.push_back("world: the exchange refuses item " + std::to_string(id) + " in slot " +
                            std::to_string(slot));
        return;
    }
    if (sub == kReqExchange) {
        vnet::PacketWriter w(Packets::EXCHANGE_ITEM);
        w.WriteInt(kExchangeData);
        w.WriteByte(static_cast<uint8_t>(slot));
        w.WriteInt(id);
        w.WriteByte(offer->select);
        // Fits in a byte because Parse allows at most 255 rewards.
        w.WriteByte(static_cast<uint8_t>(offer->rewards.size()));
        for (const auto& reward : offer->rewards) {
            for (int32_t v : reward) {
                w.WriteInt(v);
            }
        }
        out.payloads.push_back(w.ToArray());
        out.lines.push_back("world: item " + std::to_string(id) + " offers " +
                            std::to_string(offer->rewards.size()) + " rewards");
        return;
    }
    // Picks are matched by the first of a reward's five ints, not by its item id. All are checked
    // before anything is taken, so one unknown pick refuses the whole trade.
    const int k = reader.ReadByte();
    std::vector<const std::array<int32_t, 5>*> chosen;
    for (int n = 0; n < k; ++n) {
        const int32_t entry = reader.ReadInt();
        const auto reward = std::find_if(offer->rewards.begin(), offer->rewards.end(),
                                         [entry](const std::array<int32_t, 5>& r) { return r[0] == entry; });
        // The second test compares addresses within the offer, which stops the same reward from
        // being picked twice.
        if (reward == offer->rewards.end() ||
            std::find(chosen.begin(), chosen.end(), &*reward) != chosen.end()) {
            out.lines.push_back("world: the exchange refuses reward " + std::to_string(entry));
            return;
        }
        chosen.push_back(&*reward);
    }
    // With select 0 and four rewards the client must still name all four; with select 2 exactly
    // two are needed, neither fewer nor more.
    const std::size_t wanted = offer->select == 0 ? offer->rewards.size() : offer->select;
    if (chosen.size() != wanted) {
        out.lines.push_back("world: the exchange refuses " + std::to_string(chosen.size()) + " picks of " +
                            std::to_string(wanted));
        return;
    }
    // Taken before the giving, so a slot emptied by it can already hold the first reward.
    Take(bag, slot, 1, out);
    for (const auto* reward : chosen) {
        // The three values passed are the item id, the count and the durability. Stacking is off,
        // so each reward gets a slot of its own even if the bag has the same item.
        Give(bag, (*reward)[1], (*reward)[2], (*reward)[3], false, out);
    }
    out.lines.push_back("world: item " + std::to_string(id) + " is exchanged for " +
                        std::to_string(chosen.size()) + " rewards");
}

// Reads a byte with the number of entries, then slot, id and count for each. Nothing is checked
// here; the values are the client's claims until Holds has confirmed them.
std::vector<std::array<int32_t, 3>> WorldExchange::ReadCombination(vnet::PacketReader& reader) {
    const int n = reader.ReadByte();
    std::vector<std::array<int32_t, 3>> named;
    for (int k = 0; k < n; ++k) {
        const int32_t slot = reader.ReadByte();
        const int32_t id = reader.ReadInt();
        named.push_back({slot, id, reader.ReadShort()});
    }
    return named;
}

// Compares total units per item id, so the order of the entries and their split over slots do not
// matter: entries of 1 and 2 units match a formula that needs 3. The match must be exact. One unit
// too many or an extra item finds nothing, and an entry of zero units still adds its id to the
// map.
const WorldCombination* WorldExchange::FormulaFor(const WorldExchanges& rules,
                                                  const std::vector<std::array<int32_t, 3>>& named) {
    std::map<int32_t, int32_t> have;
    for (const auto& n : named) {
        have[n[1]] += n[2];
    }
    for (const WorldCombination& formula : rules.combinations) {
        std::map<int32_t, int32_t> needs;
        for (const auto& [id, count] : formula.items) {
            needs[id] += count;
        }
        // The first formula with these totals wins, so a later duplicate in the script has no
        // effect.
        if (needs == have) {
            return &formula;
        }
    }
    return nullptr;
}

void WorldExchange::OnCombination(vnet::PacketReader& reader, const WorldExchanges& rules, Bag bag, Out out) {
    const int32_t sub = reader.ReadInt();
    if (sub != kCombine && sub != kPreview) {
        return;
    }
    const auto named = ReadCombination(reader);
    // May be null. The pointer leads into the rules and is used below only after a test for null.
    const WorldCombination* formula = FormulaFor(rules, named);
    // Each slot must hold its item, as many units as all the entries naming it take together.
    std::map<int32_t, int32_t> perSlot;
    for (const auto& n : named) {
        // If slot 14 holds 5 units and two entries name it with 3 each, the sum is 6 and the
        // request fails, though each entry alone would pass.
        perSlot[n[0]] += n[2];
    }
    const bool held = std::all_of(named.begin(), named.end(), [&](const std::array<int32_t, 3>& n) {
        return Holds(bag.slots, n[0], n[1], perSlot[n[0]]);
    });
    vnet::PacketWriter w(Packets::SHOJIN_EXCHANGE);
    // The preview returns before any change to the bag. It shows the formula's result and rate
    // even if the script makes the combination fail.
    if (sub == kPreview) {
        w.WriteInt(kPreviewResult);
        w.WriteBool(formula != nullptr && held);
        if (formula != nullptr && held) {
            w.WriteInt(formula->result);
            w.WriteInt(formula->rate);
        }
        out.payloads.push_back(w.ToArray());
        out.lines.push_back(formula != nullptr && held
                                ? "world: the combination would make item " + std::to_string(formula->result)
                                : "world: the combination makes nothing known");
        return;
    }
    w.WriteInt(kCombineResult);
    w.WriteBool(formula != nullptr && held);
    if (formula == nullptr || !held) {
        out.payloads.push_back(w.ToArray());
        out.lines.push_back("world: the combination is refused");
        return;
    }
    // The flag before this only says that the request was accepted. A failed combination is told
    // by the result 0.
    w.WriteInt(formula->success ? formula->result : 0);
    out.payloads.push_back(w.ToArray());
    // The materials are used up on failure as well; only the giving below depends on success.
    for (const auto& n : named) {
        Take(bag, n[0], n[2], out);
    }
    if (formula->success) {
        Give(bag, formula->result, 1, 0, false, out);
    }
    out.lines.push_back(formula->success
                            ? "world: the combination makes item " + std::to_string(formula->result)
                            : "world: the combination fails");
}

void WorldExchange::OnGenerator(vnet::PacketReader& reader, const WorldExchanges& rules, Bag bag, Out out) {
    if (reader.ReadInt() != kGenerate) {
        return;
    }
    const int32_t slot = reader.ReadByte();
    const int32_t id = reader.ReadInt();
    // Read to consume the field; its value plays no part in the answer.
    reader.ReadBool();
    const bool known =
        std::find(rules.generatorItems.begin(), rules.generatorItems.end(), id) != rules.generatorItems.end();
    vnet::PacketWriter w(Packets::CHAOTIC_EXCHANGE);
    w.WriteInt(kGenerateResult);
    // The test for an empty result list also protects the remainder below from a division by zero.
    if (!known || rules.generatorResults.empty() || !Holds(bag.slots, slot, id, 1)) {
        w.WriteBool(false);
        out.payloads.push_back(w.ToArray());
        out.lines.push_back("world: the generator refuses item " + std::to_string(id) + " in slot " +
                            std::to_string(slot));
        return;
    }
    // Results come in turn instead of at random, so a test can foresee them: three results give 0,
    // 1, 2, then 0 again. A refused request returns earlier and does not move the counter.
    const auto [result, count] =
        rules.generatorResults[nextGeneratorResult_++ % rules.generatorResults.size()];
    w.WriteBool(true);
    w.WriteInt(result);
    w.WriteInt(count);
    out.payloads.push_back(w.ToArray());
    Take(bag, slot, 1, out);
    // Stacking is on here, so repeated results gather in one slot, and the item used up may
    // already have freed a slot for a new one.
    Give(bag, result, count, 0, true, out);
    out.lines.push_back("world: the generator turns item " + std::to_string(id) + " into " +
                        std::to_string(count) + " of item " + std::to_string(result));
}

void WorldExchange::OnCrossExchange(vnet::PacketReader& reader, const WorldExchanges& rules, Bag bag,
                                    Out out) {
    const int32_t sub = reader.ReadInt();
    // Returns the first set that contains the item, so an item listed in two sets counts as part
    // of the earlier one.
    auto setOf = [&rules](int32_t item) -> const WorldCrossSet* {
        for (const WorldCrossSet& set : rules.crossSets) {
            if (std::find(set.items.begin(), set.items.end(), item) != set.items.end()) {
                return &set;
            }
        }
        return nullptr;
    };
    vnet::PacketWriter w(Packets::CROSS_EXCHANGE);
    // The reply repeats the request's code. For an unknown code the writer is dropped and nothing
    // is sent.
    w.WriteInt(sub);
    if (sub == kCrossable) {
        w.WriteString(rules.crossTR);
        w.WriteString(rules.crossEN);
        // The sets are joined into one flat list in script order; which items belong together is
        // told only by the request for a single item.
        std::vector<int32_t> ids;
        for (const WorldCrossSet& set : rules.crossSets) {
            ids.insert(ids.end(), set.items.begin(), set.items.end());
        }
        w.WriteInt(static_cast<int32_t>(ids.size()));
        for (int32_t id : ids) {
            w.WriteInt(id);
        }
        out.payloads.push_back(w.ToArray());
        out.lines.push_back("world: " + std::to_string(ids.size()) + " items can be cross exchanged");
    } else if (sub == kCrossData) {
        const int32_t id = reader.ReadInt();
        const WorldCrossSet* set = setOf(id);
        w.WriteBool(set != nullptr);
        if (set != nullptr) {
            w.WriteInt(set->rate);
            w.WriteInt(set->cost);
            // One less than the set's size, because the loop leaves out the item asked about: a
            // set of four announces and sends three.
            w.WriteByte(static_cast<uint8_t>(set->items.size() - 1));
            for (int32_t other : set->items) {
                if (other != id) {
                    w.WriteInt(other);
                }
            }
        }
        out.payloads.push_back(w.ToArray());
        out.lines.push_back(set != nullptr ? "world: item " + std::to_string(id) + " can become " +
                                                 std::to_string(set->items.size() - 1) + " items"
                                           : "world: item " + std::to_string(id) + " has no exchange set");
    } else if (sub == kCrossExchange) {
        const int32_t id = reader.ReadInt();
        const int32_t slot = reader.ReadByte();
        const int32_t target = reader.ReadInt();
        const WorldCrossSet* set = setOf(id);
        // The null test must come first, since the later terms read from the set. Comparing the
        // pointers makes sure that the target comes from the same set, and the item cannot be
        // swapped for itself.
        const bool accepted = set != nullptr && target != id && setOf(target) == set &&
                              Holds(bag.slots, slot, id, 1) && bag.coins >= set->cost;
        const bool success = accepted && set->success;
        // A refusal reads as a failed exchange, so the player is told either way.
        w.WriteBool(true);
        // False covers both a refusal and a scripted failure; the difference shows only in the log
        // line and in whether coins are taken.
        w.WriteBool(success);
        w.WriteInt(0);
        out.payloads.push_back(w.ToArray());
        if (!accepted) {
            out.lines.push_back("world: the cross exchange refuses item " + std::to_string(id) + " in slot " +
                                std::to_string(slot));
            return;
        }
        // The cost is due for a failed exchange too, while a refused one has already returned.
        bag.coins -= set->cost;
        Coins(bag, out);
        if (success) {
            WorldItem& item = bag.slots[static_cast<std::size_t>(slot)];
            // Only the id changes. The slot keeps its count and durability, and on failure the old
            // item stays where it was.
            item.id = target;
            out.payloads.push_back(WorldSession::SlotUpdate(item));
        }
        out.lines.push_back(success ? "world: item " + std::to_string(id) + " becomes item " +
                                          std::to_string(target)
                                    : "world: the cross exchange of item " + std::to_string(id) + " fails");
    }
}

}  // namespace testserver
