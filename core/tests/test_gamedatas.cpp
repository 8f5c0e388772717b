/*
 * Pins the nation, race and class tables of GameDatas, the names and default stats that go with
 * them, and the default number format. The lookups treat unknown nations differently: names fall
 * back to the nation-2 races, IsValidRace refuses the nation, and IsValidClass refuses 0 but reads
 * other unknown nations as 2. The tables are also checked against each other, so a change to the
 * classes of a race must be matched in the table of races by class.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/data/GameDatas.h"

namespace {

using game::GameDatas;

struct RaceNameCase {
    std::uint8_t nation;
    std::uint8_t race;
    const char* name;
};

TEST(GameDatasTest, RaceNamesByNationAndRace) {
    // Races count from 1. Race 4 has a name only in nation 1, and numbers outside a nation's list
    // give the literal text "Unkown", spelled just so.
    const RaceNameCase cases[] = {
        {1, 1, "Arch Gaddrin"},
        {1, 2, "Gaddrin"},
        {1, 3, "Wrinkle Gaddrin"},
        {1, 4, "Pury Gaddrin"},
        {1, 5, "Unkown"},
        {1, 0, "Unkown"},
        {2, 1, "Barbarian"},
        {2, 2, "Serathi Male"},
        {2, 3, "Serathi Female"},
        {2, 4, "Unkown"},
        // Every nation other than 1 reads the nation-2 races.
        {0, 1, "Barbarian"},
        {3, 3, "Serathi Female"},
        {255, 4, "Unkown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameDatas::GetRaceName(c.nation, c.race), c.name) << int(c.nation) << "/" << int(c.race);
}

TEST(GameDatasTest, ClassNamesCoverOnlyTheBaseClasses) {
    // Numbers above 4 get no name, even those close to the base classes.
    const std::pair<std::uint8_t, const char*> cases[] = {
        {1, "Warrior"}, {2, "Rogue"},  {3, "Magician"}, {4, "Priest"},  {0, "Unkown"},
        {5, "Unkown"},  {6, "Unkown"}, {8, "Unkown"},   {12, "Unkown"}, {255, "Unkown"},
    };
    for (const auto& [cls, name] : cases)
        EXPECT_EQ(GameDatas::GetClassName(cls), name) << int(cls);
}

struct ValidRaceCase {
    std::uint8_t nation;
    std::uint8_t race;
    bool valid;
};

TEST(GameDatasTest, ValidRacesPerNation) {
    // Stricter than the name lookup: nation 3 has race names through the fallback but no valid
    // race here.
    const ValidRaceCase cases[] = {
        {1, 1, true}, {1, 4, true},  {1, 5, false}, {1, 0, false}, {2, 1, true},
        {2, 3, true}, {2, 4, false}, {2, 0, false}, {0, 1, false}, {3, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameDatas::IsValidRace(c.nation, c.race), c.valid) << int(c.nation) << "/" << int(c.race);
}

struct ValidClassCase {
    std::uint8_t nation;
    std::uint8_t race;
    std::uint8_t cls;
    bool valid;
};

TEST(GameDatasTest, ValidClassesPerRace) {
    // The class must be listed for that very race: in nation 1, race 2 takes classes 2 and 4 but
    // not 3. A race missing from the nation's table, such as 5, makes every class tried with it
    // invalid.
    const ValidClassCase cases[] = {
        {1, 1, 1, true},
        {1, 1, 2, false},
        {1, 2, 2, true},
        {1, 2, 3, false},
        {1, 2, 4, true},
        {1, 3, 3, true},
        {1, 4, 3, true},
        {1, 4, 4, true},
        {1, 4, 1, false},
        {1, 5, 1, false},
        {2, 1, 1, true},
        {2, 1, 2, false},
        {2, 2, 4, true},
        {2, 3, 4, true},
        {2, 3, 5, false},
        {2, 4, 1, false},
        {0, 1, 1, false},
        {0, 2, 1, false},
        // Nations other than 0 and 1 read the nation-2 races.
        {3, 1, 1, true},
        {3, 2, 3, true},
    };
    for (const auto& c : cases) {
        // The casts matter because a std::uint8_t streams as a character, not as a number.
        EXPECT_EQ(GameDatas::IsValidClass(c.nation, c.race, c.cls), c.valid)
            << int(c.nation) << "/" << int(c.race) << "/" << int(c.cls);
    }
}

TEST(GameDatasTest, DefaultStatsInStatOrder) {
    // Keyed by class number. The whole map is compared, so an added or missing class fails as well
    // as a changed stat.
    const std::map<std::int32_t, game::ClassStats> expected{
        {1, {65, 65, 60, 50, 50}},
        {2, {60, 60, 70, 50, 50}},
        {3, {50, 50, 70, 50, 70}},
        {4, {50, 60, 60, 50, 70}},
    };
    EXPECT_EQ(GameDatas::DefaultStats(), expected);
    EXPECT_EQ(GameDatas::DefaultStats().at(3)[game::STAT_INT], 70);
    EXPECT_EQ(GameDatas::DefaultStats().at(1)[game::STAT_STR], 65);
}

// The races-by-class table the character change screens hold, written out.
TEST(GameDatasTest, RacesByClassMatchTheTableAndInvertTheRaceTable) {
    using Table = std::map<std::uint8_t, std::vector<std::uint8_t>>;
    // Reads as class to races: in nation 1, class 3 is open to races 3 and 4.
    const Table tolvek{{1, {1}}, {2, {2}}, {3, {3, 4}}, {4, {2, 4}}};
    const Table human{{1, {1, 2, 3}}, {2, {2, 3}}, {3, {2, 3}}, {4, {2, 3}}};
    EXPECT_EQ(GameDatas::ClassToRaces(1), tolvek);
    EXPECT_EQ(GameDatas::ClassToRaces(2), human);

    for (std::uint8_t nation : {1, 2}) {
        const Table byClass = nation == 1 ? tolvek : human;
        const auto& races =
            nation == 1 ? GameDatas::RaceValidClassesTolvek() : GameDatas::RaceValidClassesHuman();
        // Both expected tables have keys 1 to 4, so at() below can't throw for these classes.
        for (std::uint8_t cls = 1; cls <= 4; ++cls) {
            for (const auto& [race, data] : races) {
                const auto& listed = byClass.at(cls);
                const bool inList = std::find(listed.begin(), listed.end(), race) != listed.end();
                // Agreement is needed both ways. For nation 1 and class 3, race 4 is listed and
                // must be valid, while race 2 is not listed and must be invalid.
                EXPECT_EQ(inList, GameDatas::IsValidClass(nation, static_cast<std::uint8_t>(race), cls))
                    << int(nation) << " class " << int(cls) << " race " << race;
            }
        }
    }
}

TEST(GameDatasTest, RaceTablesKeepTheirClassOrder) {
    EXPECT_EQ(GameDatas::RaceValidClassesTolvek().size(), 4u);
    EXPECT_EQ(GameDatas::RaceValidClassesHuman().size(), 3u);
    // Vectors compare element by element, so the same classes in another order would fail.
    EXPECT_EQ(GameDatas::RaceValidClassesTolvek().at(4).Classes, (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(GameDatas::RaceValidClassesHuman().at(2).Classes, (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST(GameDatasTest, DefaultCultureGroupsThousandsWithCommas) {
    const auto& culture = GameDatas::DefaultCultureInfo();
    EXPECT_EQ(culture.Name, "en-US");
    // The separator starts at four digits, and a minus sign doesn't count as one: -1500 gives
    // -1,500.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1500, "-1,500"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(culture.FormatN0(value), text);
}

}  // namespace
