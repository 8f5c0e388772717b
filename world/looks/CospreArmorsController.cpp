/*
 * Merges the seven costume dictionaries into one map and looks costumes up by a combined key. The
 * map holds copies, so later changes to a dictionary show only after another Init.
 */
#include "world/looks/CospreArmorsController.h"

#include <fmt/format.h>

namespace game {

void CospreArmorsController::Init() {
    // Needed on a repeated call: emplace leaves an existing key untouched, so old entries would
    // win.
    cospreDatas_.clear();
    const std::pair<const char*, const CospreDataDictionary*> tables[] = {
        {"1_1_", &CospreDatasAT}, {"1_2_", &CospreDatasTU}, {"1_3_", &CospreDatasWT},
        {"1_4_", &CospreDatasPU}, {"2_1_", &CospreDatasBA}, {"2_2_", &CospreDatasRM},
        {"2_3_", &CospreDatasRF},
    };
    for (const auto& [prefix, table] : tables) {
        for (const auto& [key, datas] : *table) {
            cospreDatas_.emplace(prefix + key, datas);
        }
    }
}

const std::vector<ItemModel>* CospreArmorsController::GetCospreObjects(const std::string& name, int nation,
                                                                       int race) const {
    // Must spell the key as Init does: nation 1, race 3 and name "a" give "1_3_a". The returned
    // pointer lasts until the next Init.
    auto it = cospreDatas_.find(fmt::format("{}_{}_{}", nation, race, name));
    return it == cospreDatas_.end() ? nullptr : &it->second.ObjectList;
}

}  // namespace game
