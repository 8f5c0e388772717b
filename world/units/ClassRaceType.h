// The fifteen player bodies, and the body a nation, class and race select
// for the default armour records.
#pragma once

#include <optional>

namespace game {

// Numbers the player bodies and lets BodyOf pick one from nation, class and race, with nullopt for
// a combination it does not list. The order of the values matters: nation 2's rogue, mage and
// priest stand in a row for each sex, and BodyOf computes its result from that.
enum class ClassRaceType : int {
    NATION1_WARRIOR = 0,
    NATION1_ROGUE = 1,
    NATION1_MAGE_R3 = 2,
    NATION1_MAGE_R4 = 3,
    NATION1_PRIEST_R4 = 4,
    NATION1_PRIEST_R2 = 5,
    NATION2_WARRIOR_R1 = 6,
    NATION2_WARRIOR_MALE = 7,
    NATION2_ROGUE_MALE = 8,
    NATION2_MAGE_MALE = 9,
    NATION2_PRIEST_MALE = 10,
    NATION2_WARRIOR_FEMALE = 11,
    NATION2_ROGUE_FEMALE = 12,
    NATION2_MAGE_FEMALE = 13,
    NATION2_PRIEST_FEMALE = 14,
};

// None for a combination no body has.
inline std::optional<ClassRaceType> BodyOf(int nation, int bClass, int race) {
    using C = ClassRaceType;
    if (nation == 1) {
        if (bClass == 1 && race == 1)
            return C::NATION1_WARRIOR;
        if (bClass == 2 && race == 2)
            return C::NATION1_ROGUE;
        if (bClass == 3 && race == 3)
            return C::NATION1_MAGE_R3;
        if (bClass == 3 && race == 4)
            return C::NATION1_MAGE_R4;
        if (bClass == 4 && race == 4)
            return C::NATION1_PRIEST_R4;
        if (bClass == 4 && race == 2)
            return C::NATION1_PRIEST_R2;
        return std::nullopt;
    }
    if (nation != 2) {
        return std::nullopt;
    }
    if (bClass == 1) {
        if (race == 1)
            return C::NATION2_WARRIOR_R1;
        if (race == 2)
            return C::NATION2_WARRIOR_MALE;
        if (race == 3)
            return C::NATION2_WARRIOR_FEMALE;
        return std::nullopt;
    }
    // Classes 2 to 4 follow one pattern for both races, while class 1 has a third body and is
    // handled above.
    if (bClass >= 2 && bClass <= 4 && (race == 2 || race == 3)) {
        const int first =
            race == 2 ? static_cast<int>(C::NATION2_ROGUE_MALE) : static_cast<int>(C::NATION2_ROGUE_FEMALE);
        // Class 3 with race 3 starts from 12, and 12 + 3 - 2 = 13 is NATION2_MAGE_FEMALE.
        return static_cast<C>(first + bClass - 2);
    }
    return std::nullopt;
}

}  // namespace game
