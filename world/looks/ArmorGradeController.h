// The grade table: which armour piece model belongs to each grade of each body, authored as a list
// and looked up by body, grade and armour part once the component starts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "world/looks/UnitArmorBehaviour.h"
#include "world/units/ClassRaceType.h"

namespace game {

struct ArmorGradeData {
    int GradeID = 0;
    ClassRaceType classRaceData = ClassRaceType::NATION1_WARRIOR;
    ItemModel Armor;
    game::ArmorPartType ArmorPartType = game::ArmorPartType::PAULDRON;
};

class ArmorGradeController : public engine::Component {
public:
    std::vector<ArmorGradeData> _armorGradeDatas;

    // The part a grade model's name ends with ("_10_0" or "_10_1" pauldron, 20 pad, 30 helmet,
    // 40 gauntlet, 50 boots); any other name counts as a pauldron.
    static game::ArmorPartType PartOfName(const std::string& name);

    // Builds the lookup; a later record with the same body, grade and part wins.
    void Start() override;
    ItemModel GetArmorPrefab(ClassRaceType body, int grade, game::ArmorPartType part) const;
    // Appends a record per model, its part read from the model's name.
    void AddGradeArmors(ClassRaceType body, int grade, const std::vector<ItemModel>& models);

private:
    std::map<ClassRaceType, std::map<int, std::map<game::ArmorPartType, ArmorGradeData>>> gradeTable_;
};

}  // namespace game
