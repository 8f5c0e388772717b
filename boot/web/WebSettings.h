#pragma once
// Limits and trust settings of every web request the client makes. Deployment
// chooses them (the app at start, tests per fixture); the request code only
// reads the current copy.

#include <cstddef>
#include <string>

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

    // Thread-safe copies of the process-wide settings.
    static WebSettings Current();
    static void SetCurrent(const WebSettings& settings);
};

}  // namespace game
