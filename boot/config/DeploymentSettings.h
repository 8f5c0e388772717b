// Where this deployment's servers and sites are: the version and login
// servers, the content download base address, the content-pack library and
// the outside web sites, plus how the start screen retries the version
// server. The logic never names a host; it reads the current copy. Defaults
// point at the local test servers.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct DeploymentSettings {
    std::string VersionServerHost = "127.0.0.1";
    int VersionServerPort = 19100;
    std::string LoginServerHost = "127.0.0.1";
    int LoginServerPort = 19101;
    // Ends in "/"; the patcher appends the platform folder and file name.
    std::string DownloadBaseURL = "http://127.0.0.1:8080/";
    std::string ContentPackURL = "http://127.0.0.1:8080/Dlc.json";
    // The maker's site (most outside links) and the product's own site.
    std::string MakerWebSite = "http://127.0.0.1:8080/";
    std::string ProductWebSite = "http://127.0.0.1:8080/";
    // Remote configuration document: a file or an http(s) address; empty
    // leaves the choice to the stored setting.
    std::string RemoteConfigSource;
    // Closed version connections before any reply are retried this many
    // times, waiting VersionRetryDelaySeconds, doubled per try up to
    // VersionRetryMaxDelaySeconds.
    int VersionRetryCount = 5;
    float VersionRetryDelaySeconds = 1.0f;
    float VersionRetryMaxDelaySeconds = 8.0f;
    // The web login service ("https://host/api"); the login screen posts there instead of sending
    // the login packet when WebLoginActive is set. Only an https address is taken: it carries the
    // player's password.
    std::string WebApiUrl;
    bool WebLoginActive = false;

    // "host:port" of the version and login servers.
    std::string VersionIPAddresses() const;
    std::string LoginIPAddresses() const;

    // Reads the keys present (the field names above); others are ignored.
    // Throws DeploymentError naming a key of the wrong type or a port
    // outside 1 to 65535; counts and delays are clamped to at least 0.
    static DeploymentSettings FromJson(const nlohmann::json& settings);
    // The file's JSON object; throws DeploymentError when it cannot be read.
    static DeploymentSettings LoadFile(const std::filesystem::path& file);

    static DeploymentSettings Current();
    static void SetCurrent(const DeploymentSettings& settings);
};

}  // namespace game
