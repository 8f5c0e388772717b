/*
 * Fills the hooks through which GameController reaches the companion, the local player, the game
 * connection and the bundles. Each hook is set only when it is still empty, so one installed
 * earlier stays in force. The lambdas look up their targets when called, not when installed, so
 * the player or the loader may appear later.
 */
#include "account/login/GameControllerLinks.h"

#include "boot/content/NewBundleLoader.h"
#include "combat/CombatReceivers.h"
#include "core/game/GameController.h"
#include "engine/Log.h"
#include "netclient/GameClientController.h"
#include "world/units/MainPlayer.h"

namespace game {

void InstallGameControllerLinks() {
    GameController::LinkSet& links = GameController::Links;
    if (!links.companionRunning) {
        links.companionRunning = [] { return GenieController::GenieStarted; };
    }
    if (!links.localPlayerInGame) {
        links.localPlayerInGame = [] {
            MainPlayer* me = MainPlayer::Instance();
            return me != nullptr && me->IsInGame;
        };
    }
    if (!links.sendToGameServer) {
        links.sendToGameServer = [](vnet::PacketWriter& writer) { GameClientController::Send(writer); };
    }
    if (!links.placeUnitController) {
        links.placeUnitController = [](engine::GameObject* parent) {
            NewBundleLoader* loader = NewBundleLoader::instance();
            auto prefab = loader ? loader->GetPrefab(GameController::kUnitControllerKey) : nullptr;
            // A missing loader also ends here, because it leaves the prefab null; past this check
            // the loader is known to exist.
            if (!prefab) {
                engine::Log::Warning("GameController: no unit registry object in the bundles");
                return;
            }
            prefab->Instantiate(parent);
            // The unload comes after Instantiate, since the prefab is needed until the copy is
            // made.
            loader->UnloadByName(GameController::kUnitControllerKey, false);
        };
    }
}

}  // namespace game
