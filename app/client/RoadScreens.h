// Which screen of the road from start screen into the world a player is
// looking at, judged as a player would: by which screen's key control is on
// top and can be pressed.
#pragma once

#include "engine/ui/events/UiDriver.h"

namespace app {

enum class RoadScreen {
    None,
    StartScreen,
    Privacy,
    MessageBox,
    Login,
    ServerList,
    NationSelect,
    CharacterCreate,
    CharacterSelect,
    Loading,
    Zone,
    // Moments in the zone worth a picture (never detected as the screen in front).
    ZoneChat,
    ZoneMessages,
    ZoneTarget,
    ZoneParty,
    ZoneFriends,
    ZoneSeekingParty,
    ZoneInventory,
    ZoneItemTooltip,
    ZoneClanTransfer,
    ZoneClanPanel,
    ZoneClanCape,
    ZoneSettings,
    ZoneSkillBar,
    ZoneAutoHunt,
    ZoneAutoHuntDetail,
    ZoneSkillTree,
    ZoneBuffBar,
    ZoneCharacterInfo,
    ZoneTargetDetail,
    ZoneOtherCharacterInfo,
    ZoneExitPanel,
    ZoneExitRefused,
    ZoneLoot,
    ZoneWarp,
    ZoneUpgrade,
    ZoneDropSearch,
    ZoneExchange,
    SecondZone,
    ZoneAntiMacro,
    ZoneStatPresets,
};

const char* RoadScreenName(RoadScreen screen);

// The screen in front now; None while a fade or slide covers everything.
RoadScreen CurrentRoadScreen(const engine::ui::UiDriver& driver);

}  // namespace app
