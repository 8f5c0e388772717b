/*
 * Answers questions about races, classes and starting stats from one constant set of tables. The
 * table lookups go through Get, which builds the set on the first call and keeps it until the
 * program ends, so returned references stay valid. RacesOf picks the race table and falls back to
 * the human one for every nation but Tolvek. Class names and the race limits are written into
 * their functions instead.
 */
#include "core/data/GameDatas.h"

#include <algorithm>

#include "core/utils/FormatUtility.h"

namespace game {

std::string CultureInfo::FormatN0(std::int64_t value) const {
    return FormatUtility::FormatN0(value);
}

struct GameDatas::Tables {
    CultureInfo culture{"en-US"};
    // Keyed by class, values in StatIndex order: class 3 starts with DEX 70 and INT 70. Each row
    // adds up to 290.
    std::map<std::int32_t, ClassStats> defaultStats{
        {1, {65, 65, 60, 50, 50}},
        {2, {60, 60, 70, 50, 50}},
        {3, {50, 50, 70, 50, 70}},
        {4, {50, 60, 60, 50, 70}},
    };
    std::map<std::int32_t, RaceData> tolvek{
        {1, RaceData("Arch Gaddrin", {1})},
        {2, RaceData("Gaddrin", {2, 4})},
        {3, RaceData("Wrinkle Gaddrin", {3})},
        {4, RaceData("Pury Gaddrin", {3, 4})},
    };
    std::map<std::int32_t, RaceData> human{
        {1, RaceData("Barbarian", {1})},
        {2, RaceData("Serathi Male", {1, 2, 3, 4})},
        {3, RaceData("Serathi Female", {1, 2, 3, 4})},
    };
};

const GameDatas::Tables& GameDatas::Get() {
    static const Tables tables;
    return tables;
}

const CultureInfo& GameDatas::DefaultCultureInfo() {
    return Get().culture;
}

const std::map<std::int32_t, ClassStats>& GameDatas::DefaultStats() {
    return Get().defaultStats;
}

const std::map<std::int32_t, RaceData>& GameDatas::RaceValidClassesTolvek() {
    return Get().tolvek;
}

const std::map<std::int32_t, RaceData>& GameDatas::RaceValidClassesHuman() {
    return Get().human;
}

const std::map<std::int32_t, RaceData>& GameDatas::RacesOf(std::uint8_t nation) {
    return nation == NATION_TOLVEK ? Get().tolvek : Get().human;
}

// The limits repeat the ids of the race tables, so a race added there is refused until its limit
// is raised here.
bool GameDatas::IsValidRace(std::uint8_t nation, std::uint8_t race) {
    if (nation == NATION_TOLVEK)
        return race >= 1 && race <= 4;
    if (nation == NATION_HUMAN)
        return race >= 1 && race <= 3;
    return false;
}

bool GameDatas::IsValidClass(std::uint8_t nation, std::uint8_t currentRace, std::uint8_t currentClass) {
    // Nation 0 must be turned away first, since RacesOf would hand it the human table.
    if (nation == NATION_NONE)
        return false;
    const auto& races = RacesOf(nation);
    auto it = races.find(currentRace);
    if (it == races.end())
        return false;
    const auto& classes = it->second.Classes;
    return std::find(classes.begin(), classes.end(), std::int32_t{currentClass}) != classes.end();
}

std::string GameDatas::GetRaceName(std::uint8_t nation, std::uint8_t race) {
    const auto& races = RacesOf(nation);
    auto it = races.find(race);
    return it != races.end() ? it->second.RaceName : "Unkown";
}

std::string GameDatas::GetClassName(std::uint8_t bClass) {
    switch (bClass) {
        case 1:
            return "Warrior";
        case 2:
            return "Rogue";
        case 3:
            return "Magician";
        case 4:
            return "Priest";
        default:
            return "Unkown";
    }
}

// Turns the race table around. The map is walked by rising race id, which gives the race order:
// for Tolvek, class 3 gets races 3 and 4, class 4 gets 2 and 4.
std::map<std::uint8_t, std::vector<std::uint8_t>> GameDatas::ClassToRaces(std::uint8_t nation) {
    std::map<std::uint8_t, std::vector<std::uint8_t>> out;
    for (const auto& [race, data] : RacesOf(nation)) {
        for (std::int32_t cls : data.Classes)
            out[static_cast<std::uint8_t>(cls)].push_back(static_cast<std::uint8_t>(race));
    }
    return out;
}

}  // namespace game
