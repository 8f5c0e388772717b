// The server record of remote configuration: comma-separated entries of the
// login and version servers ("host" or "host:port") and of the content
// download base addresses.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

struct RemoteServerData {
    std::string LoginIPAddresses;
    std::string VersionIPAddresses;
    std::string DownloadBaseURLs;

    // The deployment's addresses: login and version server with their ports,
    // the download base address.
    static RemoteServerData Defaults();

    std::string ToJson() const;
    // Members present replace those of `base`; nothing when the text is not a
    // JSON object or a member is not a string (with the reason in `error`).
    static std::optional<RemoteServerData> FromJson(const std::string& text, const RemoteServerData& base,
                                                    std::string& error);
};

// A comma-separated list, each entry trimmed of spaces, empty entries left out.
std::vector<std::string> SplitAddressList(const std::string& list);

struct HostAndPort {
    std::string host;
    std::optional<int> port;  // none when the entry has no ":"
    bool badPort = false;     // a ":" followed by something that is not 1 to 65535
};
// "host" or "host:port", split at the last ":".
HostAndPort SplitHostAndPort(const std::string& entry);

}  // namespace game
