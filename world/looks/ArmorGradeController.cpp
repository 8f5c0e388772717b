/*
 * Turns a flat list of armour records into a nested map and answers lookups from it.
 * AddGradeArmors only appends to the list and Start rebuilds the map from it, so records added
 * after Start are not found until Start runs again.
 */
#include "world/looks/ArmorGradeController.h"

#include "engine/assets/Asset.h"

namespace game {

namespace {

// The size test comes first because the subtraction would wrap around for a name shorter than the
// tail.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Only the very end of the name counts: "x_20_1" gives PAD, while "x_20_2" or "x_20_1b" matches
// nothing and falls through to PAULDRON.
ArmorPartType ArmorGradeController::PartOfName(const std::string& name) {
    const std::pair<const char*, ArmorPartType> suffixes[] = {
        {"_10_", ArmorPartType::PAULDRON}, {"_20_", ArmorPartType::PAD},   {"_30_", ArmorPartType::HELMET},
        {"_40_", ArmorPartType::GAUNTLET}, {"_50_", ArmorPartType::BOOTS},
    };
    for (const auto& [code, part] : suffixes) {
        if (EndsWith(name, std::string(code) + "0") || EndsWith(name, std::string(code) + "1")) {
            return part;
        }
    }
    return ArmorPartType::PAULDRON;
}

void ArmorGradeController::Start() {
    gradeTable_.clear();
    for (const ArmorGradeData& record : _armorGradeDatas) {
        gradeTable_[record.classRaceData][record.GradeID][record.ArmorPartType] = record;
    }
}

// Uses find at each level because operator[] would insert empty entries; a missing body, grade or
// part gives an empty model.
ItemModel ArmorGradeController::GetArmorPrefab(ClassRaceType body, int grade, ArmorPartType part) const {
    auto b = gradeTable_.find(body);
    if (b == gradeTable_.end()) {
        return nullptr;
    }
    auto g = b->second.find(grade);
    if (g == b->second.end()) {
        return nullptr;
    }
    auto p = g->second.find(part);
    return p == g->second.end() ? nullptr : p->second.Armor;
}

void ArmorGradeController::AddGradeArmors(ClassRaceType body, int grade,
                                          const std::vector<ItemModel>& models) {
    for (const ItemModel& model : models) {
        ArmorGradeData record;
        record.GradeID = grade;
        record.classRaceData = body;
        record.Armor = model;
        record.ArmorPartType = model ? PartOfName(model->Name()) : ArmorPartType::PAULDRON;
        _armorGradeDatas.push_back(record);
    }
}

}  // namespace game
