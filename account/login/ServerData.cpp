#include "account/login/ServerData.h"

#include <fmt/format.h>

#include <algorithm>

#include "net/PacketErrors.h"

namespace game {

namespace {

// Four 32-bit numbers, a 16-bit port and three empty strings (16-bit lengths).
constexpr std::size_t kSmallestRow = 4 + 2 + 2 + 2 + 4 + 4 + 2;

std::vector<std::string> SplitAtBar(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = name.find('|', start);
        if (bar == std::string::npos) {
            parts.push_back(name.substr(start));
            return parts;
        }
        parts.push_back(name.substr(start, bar - start));
        start = bar + 1;
    }
}

}  // namespace

ServerData ServerData::Read(vnet::PacketReader& reader) {
    ServerData row;
    row.ID = reader.ReadInt();
    row.ServerName = reader.ReadString();
    row.ServerIP = reader.ReadString();
    row.Port = reader.ReadUShort();
    row.ParentID = reader.ReadInt();
    row.FullPercent = reader.ReadInt();
    row.IconUrl = reader.ReadString();
    return row;
}

std::string DisplayServerName(const std::string& name) {
    const std::vector<std::string> parts = SplitAtBar(name);
    return parts.size() == 2 ? parts[1] : name;
}

float ServerLoadFill(int32_t fullPercent) {
    return static_cast<float>(fullPercent / 10) * 0.09f + 0.09f;
}

std::vector<ServerGroup> ReadServerGroups(vnet::PacketReader& reader) {
    const int32_t count = reader.ReadInt();
    if (count < 0 || static_cast<std::size_t>(count) > reader.Remaining() / kSmallestRow) {
        throw vnet::ProtocolError(
            fmt::format("server list of {} rows in {} bytes", count, reader.Remaining()));
    }
    std::vector<ServerGroup> groups;
    for (int32_t i = 0; i < count; ++i) {
        ServerData row = ServerData::Read(reader);
        const int32_t key = row.ParentID == -1 ? row.ID : row.ParentID;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [key](const ServerGroup& g) { return g.GroupId == key; });
        if (group == groups.end()) {
            groups.push_back(ServerGroup{});
            group = groups.end() - 1;
            group->GroupId = key;
        }
        if (row.ParentID == -1) {
            const std::vector<std::string> parts = SplitAtBar(row.ServerName);
            if (parts.size() == 2) {
                group->GroupName = parts[0];
                row.ServerName = parts[1];
            } else {
                group->GroupName = row.ServerName;
            }
            group->Header = row;
        }
        group->Servers.push_back(std::move(row));
    }
    return groups;
}

}  // namespace game
