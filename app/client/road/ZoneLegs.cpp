/*
 * Builds the scripted player's route as an ordered list of owned legs. The monster legs at the
 * front are tied together by a shared Quarry, which the walk fills in and the later ones are
 * handed; the remaining legs are created without arguments.
 */
#include "app/client/road/ZoneLegs.h"

#include "app/client/ChatLeg.h"
#include "app/client/road/AntiMacroLeg.h"
#include "app/client/road/AttackMonsterLeg.h"
#include "app/client/road/AutoHuntLeg.h"
#include "app/client/road/CharacterInfoLeg.h"
#include "app/client/road/ClanPanelLeg.h"
#include "app/client/road/ClanTransferLeg.h"
#include "app/client/road/DropSearchLeg.h"
#include "app/client/road/ExitLeg.h"
#include "app/client/road/FriendsLeg.h"
#include "app/client/road/InventoryLeg.h"
#include "app/client/road/ItemExchangeLeg.h"
#include "app/client/road/ItemUpgradeLeg.h"
#include "app/client/road/LootChestLeg.h"
#include "app/client/road/PartyLeg.h"
#include "app/client/road/RestoreInterfaceLeg.h"
#include "app/client/road/SeekingPartyLeg.h"
#include "app/client/road/SelectMonsterLeg.h"
#include "app/client/road/SettingsLeg.h"
#include "app/client/road/SkillTreeLeg.h"
#include "app/client/road/StatPresetsLeg.h"
#include "app/client/road/TargetDetailLeg.h"
#include "app/client/road/UseSkillsLeg.h"
#include "app/client/road/WalkToMonsterLeg.h"
#include "app/client/road/WarpLeg.h"

namespace app {

// Each call makes new legs and a new Quarry, so two lists share no progress. The caller owns the
// result.
std::vector<std::unique_ptr<ZoneLeg>> ZoneLegs() {
    std::vector<std::unique_ptr<ZoneLeg>> legs;
    // Held by shared pointer because several legs need the same object and it must outlive this
    // function.
    auto quarry = std::make_shared<Quarry>();
    // Has to precede the other quarry legs: it writes the id and name, and UseSkillsLeg finds its
    // unit by that id.
    legs.push_back(std::make_unique<WalkToMonsterLeg>(quarry));
    legs.push_back(std::make_unique<SelectMonsterLeg>(quarry));
    legs.push_back(std::make_unique<UseSkillsLeg>(quarry));
    // Sits between two quarry legs without taking part in their exchange; the Quarry stays alive
    // through the legs that hold it.
    legs.push_back(std::make_unique<SkillTreeLeg>());
    legs.push_back(std::make_unique<AttackMonsterLeg>(quarry));
    legs.push_back(std::make_unique<LootChestLeg>());
    legs.push_back(std::make_unique<AutoHuntLeg>());
    legs.push_back(std::make_unique<AntiMacroLeg>());
    // Finishes only after the player has arrived in another zone, so moving a leg across this line
    // changes the zone it plays in.
    legs.push_back(std::make_unique<WarpLeg>());
    legs.push_back(std::make_unique<ItemUpgradeLeg>());
    legs.push_back(std::make_unique<DropSearchLeg>());
    legs.push_back(std::make_unique<ItemExchangeLeg>());
    legs.push_back(std::make_unique<ChatLeg>());
    legs.push_back(std::make_unique<PartyLeg>());
    legs.push_back(std::make_unique<FriendsLeg>());
    legs.push_back(std::make_unique<SeekingPartyLeg>());
    legs.push_back(std::make_unique<ClanTransferLeg>());
    legs.push_back(std::make_unique<ClanPanelLeg>());
    legs.push_back(std::make_unique<InventoryLeg>());
    legs.push_back(std::make_unique<SettingsLeg>());
    legs.push_back(std::make_unique<RestoreInterfaceLeg>());
    legs.push_back(std::make_unique<CharacterInfoLeg>());
    legs.push_back(std::make_unique<TargetDetailLeg>());
    legs.push_back(std::make_unique<StatPresetsLeg>());
    legs.push_back(std::make_unique<ExitLeg>());
    return legs;
}

}  // namespace app
