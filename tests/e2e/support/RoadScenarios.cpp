#include "tests/e2e/support/RoadScenarios.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

namespace {

using nlohmann::json;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("road scenarios: cannot read " + file.string());
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

json Send(int opcode, json fields) {
    return {{"send", {{"opcode", opcode}, {"wrap", "encrypted"}, {"fields", std::move(fields)}}}};
}

json Rule(int opcode, json actions) {
    return {{"opcode", opcode}, {"actions", std::move(actions)}};
}

// Ports travel as 16-bit fields that the client reads unsigned.
int PortField(std::uint16_t port) {
    return port > 32767 ? static_cast<int>(port) - 65536 : static_cast<int>(port);
}

}  // namespace

std::string VersionScenario(const RoadSetup& setup) {
    const std::string manifest = ReadAll(setup.contentDir / "version.json");
    const std::string pairs = ReadAll(setup.contentDir / "cipher_pairs.bin");
    if (pairs.size() > 32767) {
        throw std::runtime_error("road scenarios: cipher pairs too long for the version reply");
    }
    json reply = Send(3, json::array({
                             {{"string", setup.storeVersion}},
                             {{"string", "http://127.0.0.1/update"}},
                             {{"string", "http://127.0.0.1/apk"}},
                             {{"string", "http://127.0.0.1/ios"}},
                             {{"string", ""}},
                             {{"string", ""}},
                             {{"string", manifest}},
                             {{"short", static_cast<int>(pairs.size())}},
                             {{"bytes", Hex(pairs)}},
                             {{"string", "0"}},
                             {{"string", "0"}},
                             {{"string", "0"}},
                         }));
    reply["send"]["wrap"] = "plain";
    return json{{"probe", "answer"}, {"rules", json::array({Rule(3, json::array({reply}))})}}.dump(2);
}

namespace {
// The road's server groups: one local group with the game server unless the setup names its own.
std::vector<RoadServerGroup> ServerGroups(const RoadSetup& setup) {
    if (!setup.groups.empty()) {
        return setup.groups;
    }
    return {{"Local", "", {{"Local 1", setup.gamePort}}}};
}
}  // namespace

std::string LoginScenario(const RoadSetup& setup) {
    const std::vector<RoadServerGroup> groups = ServerGroups(setup);
    // SERVER_LIST_NEW: the row count, then each group's header row followed by its servers' rows.
    json rows = json::array();
    int count = 0;
    int id = 0;
    auto row = [&](int rowId, const std::string& name, const std::string& ip, std::uint16_t port, int parent,
                   const std::string& icon) {
        for (json field : {json{{"int", rowId}}, json{{"string", name}}, json{{"string", ip}},
                           json{{"short", PortField(port)}}, json{{"int", parent}}, json{{"int", 10}},
                           json{{"string", icon}}}) {
            rows.push_back(std::move(field));
        }
        ++count;
    };
    for (const RoadServerGroup& group : groups) {
        const int headerId = ++id;
        row(headerId, group.caption + "|" + group.caption, "", 0, -1, group.iconUrl);
        for (const RoadServer& server : group.servers) {
            row(++id, server.name, "127.0.0.1", server.port, headerId, "");
        }
    }
    json list = json::array({{{"int", count}}});
    list.insert(list.end(), rows.begin(), rows.end());
    json actions = json::array({
        Send(1, json::array({{{"int", 1}}, {{"string", "road-key"}}, {{"int", 0}}})),
        Send(15, list),
    });
    return json{{"probe", "answer"}, {"rules", json::array({Rule(1, actions)})}}.dump(2);
}

// CHARACTER_SELECT_INFOS: eight slot records; slot 0 holds `name` when given.
json CharacterList(const std::string& name) {
    json fields = json::array();
    for (int slot = 0; slot < 8; ++slot) {
        const bool filled = slot == 0 && !name.empty();
        fields.push_back({{"int", filled ? 1001 : 0}});
        fields.push_back({{"string", filled ? name : ""}});
        fields.push_back({{"byte", filled ? 1 : 0}});  // class
        fields.push_back({{"byte", filled ? 1 : 0}});  // race
        fields.push_back({{"byte", filled ? 1 : 0}});  // level
        if (filled) {
            fields.push_back({{"byte", 0}});  // no equipment
        }
    }
    return Send(13, fields);
}

namespace {

// The keep of zone 1 as the game server plays it once the character is in: a bat and a wolf on
// their rounds, the warehouse keeper, and another player of the same nation walking by.
// What the character owns: a cap and boots worn, a sword and a shield in the bag (the sword wears
// in the right hand, the shield in the left), potions, scrolls, a monster stone, a costume that
// expires and an axe to upgrade at the anvil. Each item's "wear" lists where the server lets it go.
json RoadItems() {
    auto item = [](int slot, int id, int count, json wear = json::array()) {
        return json{{"slot", slot}, {"id", id}, {"count", count}, {"serial", 1000 + slot}, {"wear", wear}};
    };
    json costume = item(20, 910010000, 1, json::array({46}));
    costume["expire"] = 1893456000;
    return json::array({
        item(1, 210110000, 1, json::array({1})),
        item(13, 230110000, 1, json::array({13})),
        item(14, 120110000, 1, json::array({6})),
        item(15, 160110000, 1, json::array({8})),
        item(16, 389010000, 20),
        item(17, 389020000, 12),
        item(18, 379021000, 3),
        item(19, 900144000, 2),
        costume,
        // An axe the anvil can make better with one of the upgrade scrolls.
        item(21, 130110000, 1, json::array({6})),
        // A chest that opens into a reward of the player's choice, generator items to spin and shards
        // to combine.
        item(22, 900600000, 1),
        item(23, 900700000, 3),
        item(24, 700020000, 5),
    });
}

// The clan the character leads (`fame` 1) and Aria serves (2): a royal grade with a cape and a symbol.
json RoadClan(int fame) {
    return {{"id", 77},   {"name", "Keepers"}, {"grade", 6},  {"cape", 1},
            {"frame", 1}, {"symbol", 1},       {"fame", fame}};
}

json RoadWorld(const RoadSetup& setup) {
    auto point = [](float x, float y, float z) { return json::array({x, y, z}); };
    // The rune that unlocks the warrior's iron will, for one scroll.
    const json runeUnlock = {{"id", 501}, {"items", json::array({json::array({379021000, 1})})}};
    // Another player, who walks through the gate too and is in the plains when the player arrives.
    const json aria =
        json{{"id", 3001},
             {"kind", "player"},
             {"name", "Aria"},
             {"nation", 1},
             {"class", 2},
             {"race", 2},
             {"level", 12},
             {"position", point(-4, 0, -3)},
             {"patrol", json::array({point(-4, 0, -3), point(-4, 0, 3)})},
             {"speed", 4.0},
             {"hp", 400},
             // A blade, a round shield, a cap and shoulder guards.
             {"equipped", json::array({json::array({6, 120110000}), json::array({8, 160110000}),
                                       json::array({1, 210110000}), json::array({4, 220110000})})},
             // The character's clan assistant, in its crimson cape with the gold frame and the lion.
             {"clan", RoadClan(2)}};
    json units = json::array({
        {{"id", 2002},
         {"kind", "monster"},
         {"name", "Cave Bat"},
         {"spid", 2002},
         {"level", 5},
         {"position", point(2, 0, 6)},
         {"patrol", json::array({point(2, 0, 6), point(6, 0, 6)})},
         {"speed", 2.5},
         {"hp", 300}},
        {{"id", 2001},
         {"kind", "monster"},
         {"name", "Plains Wolf"},
         {"spid", 2001},
         {"level", 3},
         {"position", point(-7, 0, 16)},
         {"patrol", json::array({point(-7, 0, 16), point(-7, 0, 11)})},
         {"speed", 3.0},
         {"hp", 120}},
        // The field rats' nest east of the keep, where the companion hunts.
        {{"id", 2101},
         {"kind", "monster"},
         {"name", "Field Rat"},
         {"spid", 2001},
         {"level", 2},
         {"position", point(12, 0, 10)},
         {"hp", 60}},
        {{"id", 2102},
         {"kind", "monster"},
         {"name", "Field Rat"},
         {"spid", 2001},
         {"level", 2},
         {"position", point(14, 0, 13)},
         {"hp", 60}},
        {{"id", 2103},
         {"kind", "monster"},
         {"name", "Field Rat"},
         {"spid", 2001},
         {"level", 2},
         {"position", point(11, 0, 15)},
         {"hp", 60}},
        // The artisan who combines items and the keeper of the chaotic generator, behind the start.
        {{"id", 1005},
         {"kind", "npc"},
         {"name", "Artisan Velm"},
         {"spid", 1004},
         {"type", 41},
         {"nation", 1},
         {"position", point(-12, 0, -24)},
         {"hp", 5000}},
        {{"id", 1006},
         {"kind", "npc"},
         {"name", "Generator Keeper"},
         {"spid", 1004},
         {"type", 42},
         {"nation", 1},
         {"position", point(12, 0, -24)},
         {"hp", 5000}},
        {{"id", 1004},
         {"kind", "npc"},
         {"name", "Warehouse Keeper"},
         {"spid", 1004},
         // Talks open the warehouse menu.
         {"type", 31},
         {"nation", 1},
         {"position", point(6, 0, -5)},
         {"facing", 270},
         {"hp", 5000}},
        aria,
    });
    return {
        {"local",
         {{"id", 1},
          {"name", setup.characterName},
          {"nation", 1},
          {"race", 1},
          {"class", 1},
          {"level", 10},
          {"position", point(0, 0, -10)},
          {"hp", 500},
          {"speed", 6.0},
          {"coins", 1234567},
          {"genie_minutes", 60},
          {"clan", RoadClan(1)},
          {"free_stat_points", 3}}},
        {"zone",
         {{"name", "Tolvek Keep"},
          {"CanTown", true},
          {"CanMerchant", true},
          {"CanTradeSameNation", true},
          {"MapGenieActive", true}}},
        {"units", units},
        {"items", RoadItems()},
        {"damage", 40},
        {"counter_damage", 5},
        // The warrior's skills: the strike, the charged blow and the slam around a point.
        {"skills", json::array({{{"id", 105001}, {"damage", 30}, {"range", 3}},
                                {{"id", 105010}, {"damage", 45}, {"range", 4}},
                                {{"id", 105020}, {"damage", 25}, {"radius", 3}},
                                {{"id", 105040}, {"damage", 20}, {"range", 20}},
                                // The potions the companion drinks.
                                {{"id", 490010}},
                                {{"id", 490011}},
                                // The shout learnt in the skill tree: a buff for half a minute.
                                {{"id", 105050}, {"buff_type", 1}, {"buff_seconds", 30}}})},
        // Slot 7 holds the shield as a quick item; slot 6 waits for a skill from the tree.
        {"shortcuts", json::array({105001, 105010, 105020, 105030, 0, 0, 160110000})},
        // A point in the warriors' attack skills and two to spend; the rune unlock is for sale.
        {"skill_points", {{"free", 2}, {"categories", json::array({1, 0, 0, 0})}}},
        {"unlocks", {{"owned", json::array()}, {"offers", json::array({runeUnlock})}}},
        // A hired merchant beside the bat's round, the keep's camps (the player stands in the north
        // one), the castle gate open, and the character still a newcomer.
        {"slaves",
         json::array(
             {{{"id", 7001},
               {"owner", "Mira"},
               {"position", point(-3, 0, 10)},
               {"facing", 180},
               {"goods", json::array({{{"slot", 0}, {"id", 389010000}, {"count", 20}, {"price", 150}},
                                      {{"slot", 4}, {"id", 160110000}, {"count", 1}, {"price", 9000}},
                                      {{"slot", 7}, {"id", 389020000}, {"count", 0}, {"price", 80}}})}}})},
        {"camps",
         {{"zone", 31},
          {"list", json::array({{{"id", 4}, {"name", "North Camp"}, {"zone", 31}},
                                {{"id", 5}, {"name", "River Camp"}, {"zone", 32}}})}}},
        {"gate_open", true},
        {"newcomers", json::array({1})},
        // The anvil makes the axe +1 at a quarter's chance; the greatsword (not owned) would break.
        {"upgrades",
         json::array({{{"item", 130110000}, {"rate", 2500}, {"cost", 150000}, {"result", 130110001}},
                      {{"item", 122110000}, {"rate", 1000}, {"cost", 50000}, {"result", 0}}})},
        // The chest's three rewards, one to pick; two shards and a potion make a necklace; the generator
        // gives potions and a ring in turn; the axe, the mace and the blade form an exchange set.
        {"exchanges",
         {{"items", json::array({{{"item", 900600000},
                                  {"select", 1},
                                  {"rewards", json::array({json::array({1, 389020000, 10, 0, 0}),
                                                           json::array({2, 330110000, 1, 0, 0}),
                                                           json::array({3, 310110000, 1, 0, 0})})}}})},
          {"combinations",
           json::array({{{"items", json::array({json::array({700020000, 2}), json::array({389010000, 1})})},
                         {"result", 320110000},
                         {"rate", 2500}}})},
          {"generator",
           {{"items", json::array({900700000})},
            {"results", json::array({json::array({389010000, 3}), json::array({330110000, 1})})}}},
          {"cross",
           {{"tr", "Ayni setin esyalari birbirine donusur."},
            {"en", "Items of one set turn into each other."},
            {"sets", json::array({{{"items", json::array({130110000, 141110000, 120110000})},
                                   {"rate", 5000},
                                   {"cost", 150000}}})}}}}},
        // The warehouse keeper's item seal takes this seal code.
        {"seal", {{"code", "246810"}, {"fee", 1000000}}},
        {"move_every_ms", 2500},
        {"destroy_after_ms", 7000},
        {"respawn_after_ms", 30000},
        // The server asks the anti-macro question once the companion stops.
        {"robot_after_companion", true},
        // The bat's chest: coins, potions that join the stack in the bag and a ring.
        {"loot",
         {{"coins", 250},
          {"items", json::array({json::array({389010000, 5}), json::array({330110000, 1})})},
          {"units", json::array({2002})}}},
        // The keep's gate to the plains, and the plains' gate back.
        {"gates", json::array({
                      {{"id", 2},
                       {"zone", 1},
                       {"position", point(-10, 0, 2)},
                       {"scale", 3},
                       {"name", "Gate of the Keep"},
                       {"destinations", json::array({{{"id", 21},
                                                      {"name", "Velka Plains"},
                                                      {"description", "The open plains east of the keep."},
                                                      {"zone", 21},
                                                      {"position", point(0, 0, 0)}},
                                                     {{"id", 22},
                                                      {"name", "Sunken Crypt"},
                                                      {"description", "Sealed until the next season."},
                                                      {"zone", 30},
                                                      {"can_teleport", false}}})}},
                      {{"id", 1},
                       {"zone", 21},
                       {"position", point(10, 0, -2)},
                       {"scale", 3},
                       {"name", "Gate of the Plains"},
                       {"destinations", json::array({{{"id", 1},
                                                      {"name", "Tolvek Keep"},
                                                      {"description", "Back to the keep."},
                                                      {"zone", 1},
                                                      {"position", point(0, 0, -10)}}})}},
                  })},
        // The plains: the smith by the anvil and a merchant.
        {"zones",
         json::array({{{"id", 21},
                       {"zone", {{"name", "Velka Plains"}, {"CanTown", true}, {"CanMerchant", true}}},
                       {"units", json::array({aria,
                                              {{"id", 1003},
                                               {"kind", "npc"},
                                               {"name", "Blacksmith Harrow"},
                                               {"spid", 1003},
                                               {"type", 21},
                                               {"nation", 1},
                                               {"position", point(-6, 0, 2)},
                                               {"facing", 90},
                                               {"hp", 5000}},
                                              {{"id", 1002},
                                               {"kind", "npc"},
                                               {"name", "Merchant Ilsa"},
                                               {"spid", 1002},
                                               {"type", 1},
                                               {"nation", 1},
                                               {"position", point(4, 0, -3)},
                                               {"facing", 180},
                                               {"hp", 5000}}})}}})}};
}

}  // namespace

std::string GameScenario(const RoadSetup& setup) {
    // Game login accepted (with the server's own tables when it has them); the account has no nation yet.
    json login = json::array({Send(1, json::array({{{"int", 1}}}))});
    if (setup.serverBundleId != 0) {
        login.push_back(Send(14, json::array({{{"int", setup.serverBundleId}}})));
    }
    login.push_back(Send(10, json::array({{{"int", 0}}})));
    // The character is on its way to the zone; the world takes over from GAME_START on.
    json selected = json::array({Send(12, json::array({{{"int", 1}}, {{"int", 1}}}))});
    if (!setup.errorLine.empty()) {
        selected.push_back(Send(85, json::array({{{"string", setup.errorLine}}})));
    }
    // Logging in again once the character exists (back from the world through server select): the
    // nation is known and the slots hold the character.
    json returning = json::array({Send(1, json::array({{{"int", 1}}}))});
    if (setup.serverBundleId != 0) {
        returning.push_back(Send(14, json::array({{{"int", setup.serverBundleId}}})));
    }
    returning.push_back(Send(10, json::array({{{"int", 1}}})));
    returning.push_back(CharacterList(setup.characterName));
    json returningRule = Rule(1, returning);
    returningRule["after"] = 11;
    json rules = json::array({
        returningRule,
        Rule(1, login),
        // Nation chosen: reported back, then the empty slots.
        Rule(10, json::array({Send(10, json::array({{{"int", 1}}})), CharacterList("")})),
        // Character created, then the slots holding it.
        Rule(11, json::array({Send(11, json::array({{{"int", 1}}})), CharacterList(setup.characterName)})),
        // Character selected: the zone to load.
        Rule(12, selected),
        Rule(20, json::array({Send(20, json::array({{{"int", 1}}}))})),
    });
    return json{{"probe", "answer"}, {"rules", rules}, {"world", RoadWorld(setup)}}.dump(2);
}

std::string WebLoginScenario(const RoadSetup& setup) {
    const std::vector<RoadServerGroup> groups = ServerGroups(setup);
    json servers = json::array();
    int id = 0;
    for (const RoadServerGroup& group : groups) {
        json subServers = json::array();
        const int groupId = ++id;
        for (const RoadServer& server : group.servers) {
            subServers.push_back({{"ID", ++id},
                                  {"strServerName", server.name},
                                  {"strIpAddress", "127.0.0.1"},
                                  {"Port", server.port},
                                  {"FillAmount", 0.1}});
        }
        servers.push_back({{"ID", groupId}, {"strServerName", group.caption}, {"SubServers", subServers}});
    }
    const json reply = {{"Result", 100},          {"MsgTittle", ""},
                        {"MsgBody", ""},          {"SecretKey", "road-secret"},
                        {"LoginKey", "road-key"}, {"PremiumRemainingHour", 0},
                        {"ServerList", servers}};
    return json{
        {"routes", json::array({{{"method", "POST"}, {"path", "/api/Login/Login"}, {"json", reply}}})}}
        .dump(2);
}

void WriteRoadScenarios(const RoadSetup& setup, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::pair<const char*, std::string> files[] = {
        {"version.json", VersionScenario(setup)},
        {"login.json", LoginScenario(setup)},
        {"game.json", GameScenario(setup)},
        {"web_login.json", WebLoginScenario(setup)},
    };
    for (const auto& [name, text] : files) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            throw std::runtime_error("road scenarios: cannot write " + (folder / name).string());
        }
    }
}

}  // namespace e2e
