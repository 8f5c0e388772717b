// The costume table: which model pieces make up a costume for each nation and race, authored as
// seven dictionaries (one per nation and race) and merged once under "nation_race_" keys.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "world/looks/UnitArmorBehaviour.h"

namespace game {

struct CospreDatas {
    std::vector<ItemModel> ObjectList;
};

using CospreDataDictionary = std::map<std::string, CospreDatas>;

class CospreArmorsController : public Singleton<CospreArmorsController> {
public:
    CospreDataDictionary CospreDatasAT;  // nation 1, race 1
    CospreDataDictionary CospreDatasTU;  // 1, 2
    CospreDataDictionary CospreDatasWT;  // 1, 3
    CospreDataDictionary CospreDatasPU;  // 1, 4
    CospreDataDictionary CospreDatasBA;  // 2, 1
    CospreDataDictionary CospreDatasRM;  // 2, 2
    CospreDataDictionary CospreDatasRF;  // 2, 3

    // Merges the seven dictionaries; a later call starts over from them.
    void Init();
    // The pieces of costume `name` for a nation and race, or none.
    const std::vector<ItemModel>* GetCospreObjects(const std::string& name, int nation, int race) const;

protected:
    void InitializeInstance() override { Init(); }

private:
    std::map<std::string, CospreDatas> cospreDatas_;
};

}  // namespace game
