// The fixed facts of the game world the client needs before any content is loaded: nations and
// their races, the classes each race may take, race and class names, default stats per class,
// equipment slot and item kind numbers, and the culture numbers are printed in. Built once on
// first use and read-only afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game {

// The culture amounts are printed in; only "N0" (no decimals, groups of three) is needed.
struct CultureInfo {
    std::string Name;
    std::string FormatN0(std::int64_t value) const;
};

class RaceData {
public:
    RaceData(std::string raceName, std::vector<std::int32_t> classes)
        : RaceName(std::move(raceName)), Classes(std::move(classes)) {}

    std::string RaceName;
    std::vector<std::int32_t> Classes;
};

// Five stats in the game's stat order.
enum StatIndex { STAT_STR = 0, STAT_HP = 1, STAT_DEX = 2, STAT_MP = 3, STAT_INT = 4 };
using ClassStats = std::array<std::uint8_t, 5>;

class GameDatas {
public:
    static constexpr std::uint8_t NATION_NONE = 0;
    static constexpr std::uint8_t NATION_TOLVEK = 1;
    static constexpr std::uint8_t NATION_HUMAN = 2;

    // Equipment slots: 0 to 13 are worn, 42 to 48 are costume, wing, fairy and tattoo.
    static constexpr int RIGHTEAR = 0;
    static constexpr int HEAD = 1;
    static constexpr int LEFTEAR = 2;
    static constexpr int NECK = 3;
    static constexpr int PAULDRON = 4;
    static constexpr int PETSLOT = 5;
    static constexpr int RIGHTHAND = 6;
    static constexpr int BELTSLOT = 7;
    static constexpr int LEFTHAND = 8;
    static constexpr int RIGHTRING = 9;
    static constexpr int PAD = 10;
    static constexpr int LEFTRING = 11;
    static constexpr int GLOVE = 12;
    static constexpr int FOOT = 13;
    static constexpr int CWING = 42;
    static constexpr int CHELMET = 43;
    static constexpr int CLEFT = 44;
    static constexpr int CRIGHT = 45;
    static constexpr int CTOP = 46;
    static constexpr int FAIRY = 47;
    static constexpr int TATTO = 48;

    // Item kinds. WEAPON_2H_SWORD and WEAPON_LOG_AC share 22.
    static constexpr int WEAPON_DAGGER = 1;
    static constexpr int WEAPON_SWORD = 2;
    static constexpr int WEAPON_2H_SWORD = 22;
    static constexpr int WEAPON_AXE = 3;
    static constexpr int WEAPON_2H_AXE = 32;
    static constexpr int WEAPON_MACE = 4;
    static constexpr int WEAPON_2H_MACE = 42;
    static constexpr int WEAPON_SPEAR = 5;
    static constexpr int WEAPON_2H_SPEAR = 52;
    static constexpr int WEAPON_SHIELD = 6;
    static constexpr int WEAPON_BOW = 7;
    static constexpr int WEAPON_LONGBOW = 8;
    static constexpr int WEAPON_LAUNCHER = 10;
    static constexpr int WEAPON_STAFF = 11;
    static constexpr int WEAPON_ARROW = 12;
    static constexpr int WEAPON_JAVELIN = 13;
    static constexpr int WEAPON_MACE2 = 18;
    static constexpr int WEAPON_WORRIOR_AC = 21;
    static constexpr int WEAPON_LOG_AC = 22;
    static constexpr int WEAPON_WIZARD_AC = 23;
    static constexpr int WEAPON_PRIEST_AC = 24;
    static constexpr int WEAPON_PICKAXE = 61;
    static constexpr int WEAPON_FISHING = 63;
    static constexpr int ACCESSORY_EARRING = 91;
    static constexpr int ACCESSORY_NECKLACE = 92;
    static constexpr int ACCESSORY_RING = 93;
    static constexpr int ACCESSORY_BELT = 94;
    static constexpr int KIND_PET = 151;
    static constexpr int KIND_CYPHERRING = 160;

    static const CultureInfo& DefaultCultureInfo();
    static const std::map<std::int32_t, ClassStats>& DefaultStats();
    static const std::map<std::int32_t, RaceData>& RaceValidClassesTolvek();
    static const std::map<std::int32_t, RaceData>& RaceValidClassesHuman();

    static bool IsValidRace(std::uint8_t nation, std::uint8_t race);
    static bool IsValidClass(std::uint8_t nation, std::uint8_t currentRace, std::uint8_t currentClass);
    // The race's name, or "Unkown". Every nation other than 1 reads the nation-2 races.
    static std::string GetRaceName(std::uint8_t nation, std::uint8_t race);
    // Base classes 1 to 4; every other number is "Unkown".
    static std::string GetClassName(std::uint8_t bClass);

    // Races of the nation's table that may take each class, in race order (the first is the
    // default race of a class); the character change screens start from this.
    static std::map<std::uint8_t, std::vector<std::uint8_t>> ClassToRaces(std::uint8_t nation);

private:
    struct Tables;
    static const Tables& Get();
    static const std::map<std::int32_t, RaceData>& RacesOf(std::uint8_t nation);
};

}  // namespace game
