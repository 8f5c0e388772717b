// A game server as the login server lists it, and the groups the list is
// shown in. The field order of ServerData is also the row layout of the
// login server's list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/PacketReader.h"

namespace game {

struct ServerData {
    int32_t ID = 0;  // 0: no server
    std::string ServerName;
    std::string ServerIP;
    // On the wire a 16-bit number, read unsigned so ports above 32767 work.
    int32_t Port = 0;
    int32_t ParentID = 0;  // -1: the row is a group header
    int32_t FullPercent = 0;
    std::string IconUrl;

    // One row of the list, fields in wire order.
    static ServerData Read(vnet::PacketReader& reader);

    // A row the connect button can use: a port of 1 or more and an address of
    // at least 4 characters.
    bool IsConnectable() const { return Port >= 1 && ServerIP.size() >= 4; }

    bool operator==(const ServerData&) const = default;
};

struct ServerGroup {
    int32_t GroupId = -1;
    std::string GroupName;
    std::vector<ServerData> Servers;  // every row of the group in arrival order, header included
    ServerData Header;
};

// The part after the "|" when a name splits into exactly two parts there,
// otherwise the whole name.
std::string DisplayServerName(const std::string& name);

// The load gauge of a server: 0.09 per started ten percent, so 0 to 9 give
// 0.09 and 100 gives 0.99.
float ServerLoadFill(int32_t fullPercent);

// Groups the rows of a server list by header, in the order group keys first
// appear. Throws the reader's errors on a short payload; a negative or
// impossible row count is a ProtocolError.
std::vector<ServerGroup> ReadServerGroups(vnet::PacketReader& reader);

}  // namespace game
