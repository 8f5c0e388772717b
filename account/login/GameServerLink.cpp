#include "account/login/GameServerLink.h"

#include "net/Packets.h"
#include "netclient/GameClientController.h"

namespace game::GameServerLink {

bool HasConnection() {
    GameClientController* game = GameClientController::Instance();
    return game != nullptr && game->HasConnection();
}

bool Connect(const std::string& ip, int port) {
    GameClientController* game = GameClientController::Instance();
    if (game == nullptr) {
        return false;
    }
    bool connected = false;
    game->Connect(ip, port, [&connected](bool ok) { connected = ok; });
    return connected;
}

void SendLogin(const std::string& loginKey, const std::string& buildVersion) {
    GameClientController::Send(vnet::Packets::LOGIN, loginKey, buildVersion);
}

void Disconnect() {
    if (GameClientController* game = GameClientController::Instance()) {
        game->Disconnect();
    }
}

}  // namespace game::GameServerLink
