#pragma once
// Limits and trust settings of every web request the client makes. Deployment
// chooses them (the app at start, tests per fixture); the request code only
// reads the current copy.

#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct WebSettings {
    long connectTimeoutMs = 15000;
    // Whole-request limit for JSON requests and pictures; 0 = none.
    long requestTimeoutMs = 30000;
    // Whole-request limit for file downloads, which can be large; 0 = none.
    long downloadTimeoutMs = 0;
    // A transfer slower than this many bytes per second for `lowSpeedTimeS`
    // seconds is given up, so a stalled download ends instead of hanging.
    long lowSpeedBytesPerSecond = 1;
    long lowSpeedTimeS = 60;
    // PEM file of an authority trusted in addition to the system's; empty = none.
    std::string extraCaFile;
    // Connections per host that parallel transfers may open at once.
    long maxConnectionsPerHost = 8;
    // Largest reply read whole into memory (texts and pictures).
    std::size_t maxTextReplyBytes = 64u * 1024 * 1024;

    // Reads the keys present in a deployment's settings object (the names of
    // the fields above); absent keys keep their defaults, negative limits
    // read as 0 and connections as at least 1. Throws WebError naming a key
    // of the wrong type or an unreadable CA file.
    static WebSettings FromJson(const nlohmann::json& settings);

    // Thread-safe copies of the process-wide settings.
    static WebSettings Current();
    static void SetCurrent(const WebSettings& settings);
};

}  // namespace game
