// The login screen's road to the game server's connection, kept in its own
// file so the screen does not see the game connection's headers.
#pragma once

#include <functional>
#include <string>

namespace game::GameServerLink {

// False when there is no game connection component.
bool HasConnection();
// One connect attempt, made on a worker so frames go on; `done` runs on the main
// thread in a later frame (not at all when the attempt is cancelled first,
// whose disconnect hook speaks). False, and nothing runs, when there is no
// game connection component or it holds a connection already.
bool ConnectAsync(const std::string& ip, int port, std::function<void(bool)> done);
// The game server's LOGIN: the login key and the build version.
void SendLogin(const std::string& loginKey, const std::string& buildVersion);
void Disconnect();

}  // namespace game::GameServerLink
