#include "engine/GameObject.h"
#include "netclient/GameClientController.h"

namespace game::testing {

ClientController* AddGameClient(engine::GameObject& object) {
    return object.AddComponent<GameClientController>();
}

}  // namespace game::testing
