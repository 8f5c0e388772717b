// Scripts of the local servers for the road from start screen into the
// world: the version server answers with the packed content's manifest and
// cipher pairs, the login server with a key and a one-server list that
// points at the game server, and the game server walks nation select,
// character create, character select and the start of the game, then plays
// the zone's units (monsters, an NPC, another player) around the character.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct RoadServer {
    std::string name;
    std::uint16_t port = 0;
};

// One group of the login server's list: a header row, then its servers.
struct RoadServerGroup {
    std::string caption;
    std::string iconUrl;
    std::vector<RoadServer> servers;
};

struct RoadSetup {
    // The packer's output folder (version.json, cipher_pairs.bin).
    std::filesystem::path contentDir;
    std::uint16_t gamePort = 0;
    // The login server's list; empty: one group "Local" whose one server is the game server.
    std::vector<RoadServerGroup> groups;
    std::string storeVersion = "2.1";
    std::string characterName = "Hero";
    // Sent after the game login when not 0: SERVER_BUNDLE_ID, the server's own tables.
    int serverBundleId = 0;
    // Sent with the answer to the character's selection when not empty: a line of CHAT_ERROR_MESSAGES.
    std::string errorLine;
};

// JSON texts of the three TCP roles' scenarios; throw std::runtime_error
// when the content folder lacks its manifest or cipher pairs.
std::string VersionScenario(const RoadSetup& setup);
std::string LoginScenario(const RoadSetup& setup);
std::string GameScenario(const RoadSetup& setup);

// The web login service's canned replies (HTTP scenario routes): the login accepted with the road's
// key and the same servers as the login server's list, under "/api".
std::string WebLoginScenario(const RoadSetup& setup);

// Writes version.json, login.json, game.json and web_login.json into `folder`.
void WriteRoadScenarios(const RoadSetup& setup, const std::filesystem::path& folder);

}  // namespace e2e
