// The login screen's road to the game server's connection, kept in its own
// file so the screen does not see the game connection's headers.
#pragma once

#include <string>

namespace game::GameServerLink {

// False when there is no game connection component.
bool HasConnection();
// One blocking connect attempt; false when it failed or there is no game
// connection component. Call only while HasConnection() is false.
bool Connect(const std::string& ip, int port);
// The game server's LOGIN: the login key and the build version.
void SendLogin(const std::string& loginKey, const std::string& buildVersion);
void Disconnect();

}  // namespace game::GameServerLink
