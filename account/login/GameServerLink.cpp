/*
 * Forwards the login screen's calls to the GameClientController, looking up the instance on each
 * call and holding no state of its own.
 */
#include "account/login/GameServerLink.h"

#include "net/Packets.h"
#include "netclient/GameClientController.h"

namespace game::GameServerLink {

bool HasConnection() {
    GameClientController* game = GameClientController::Instance();
    return game != nullptr && game->HasConnection();
}

bool ConnectAsync(const std::string& ip, int port, std::function<void(bool)> done) {
    GameClientController* game = GameClientController::Instance();
    // On this early return `done` is dropped without being called, so the caller must act on the
    // false result.
    if (game == nullptr || game->HasConnection()) {
        return false;
    }
    game->ConnectAsync(ip, port, std::move(done));
    return true;
}

void SendLogin(const std::string& loginKey, const std::string& buildVersion) {
    GameClientController::Send(vnet::Packets::LOGIN, loginKey, buildVersion);
}

void Disconnect() {
    // Without a connection component there is nothing to close, and the call does nothing.
    if (GameClientController* game = GameClientController::Instance()) {
        game->Disconnect();
    }
}

}  // namespace game::GameServerLink
