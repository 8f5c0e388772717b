// The script of a TCP test-server role, read from JSON: what to send when a
// client connects, and rules "on opcode [and sub-opcode] -> actions". Payloads
// are written field by field so a scenario can speak any opcode.
//
//   {
//     "probe": "answer" | "silent" (also "never_answer") | "refuse" | "close",
//     "on_connect": [ <action>... ],
//     "rules": [ { "opcode": 1, "sub": 0, "after": 11, "actions": [ <action>... ] } ]
//   }
//
// A rule with "after" holds only once the role has heard that opcode on any of
// its connections (a character created earlier is there when the client logs
// in again); the first rule that holds answers.
//
// Probe modes, for the reachability probe (PING_PONG with PING): answer with
// PONG, never answer (the connection stays open), refuse every connection
// (closed as soon as accepted), or close the connection at the probe.
//
// Actions:
//   {"send": {"opcode": 15, "sub": 2, "fields": [{"int": 5}, {"string": "x"}, ...],
//             "wrap": "plain" | "encrypted" | "bundle"}}
//   {"bundle": [<send body>...]}              several payloads in one UNK_1 bundle
//   {"wait": 100}                               milliseconds
//   {"close": true}                             after everything queued is written
//   {"raw": {"hex": "aa55..." | "frame": <send body>, "split": [3, 7],
//            "pause_ms": 20, "damage_footer": true, "reverse_header": true}}
//   {"flood": {"bytes": 20000000, "frame_bytes": 4096}}
// Field kinds: int, short, byte, bool, float, long, string, bytes (hex).
//
// A game role's scenario may also carry "world": the units and rules it plays
// once the character enters (testserver/world/WorldScript.h). The world then
// answers the opcodes it plays instead of the rules.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WorldScript;

enum class ProbeMode { Answer, Silent, Refuse, Close };
enum class Wrap { Plain, Encrypted, Bundle };

struct Action {
    enum class Kind { Send, Bundle, Wait, Close, Raw, Flood };
    Kind kind = Kind::Send;
    // Send: one payload; Bundle: several.
    std::vector<std::vector<uint8_t>> payloads;
    Wrap wrap = Wrap::Plain;
    // Wait, and the pause between raw parts.
    int ms = 0;
    // Raw: the bytes and where to cut them.
    std::vector<uint8_t> bytes;
    std::vector<std::size_t> split;
    // Flood.
    std::size_t floodBytes = 0;
    std::size_t frameBytes = 4096;
};

struct Rule {
    uint16_t opcode = 0;
    std::optional<int32_t> sub;
    std::optional<uint16_t> after;
    std::vector<Action> actions;
};

struct Scenario {
    std::string origin;
    ProbeMode probe = ProbeMode::Answer;
    std::vector<Action> onConnect;
    std::vector<Rule> rules;
    std::shared_ptr<const WorldScript> world;

    static Scenario Parse(std::string_view json, const std::string& origin);
    static Scenario Load(const std::filesystem::path& file);
    // Appends the other's actions and rules; its probe mode wins when set
    // to something other than the default.
    void Merge(const Scenario& other);
    // The first rule for this opcode whose sub-opcode (when it has one) matches and whose "after"
    // opcode (when it has one) the role has heard.
    const Rule* Match(uint16_t opcode, std::optional<int32_t> sub,
                      const std::function<bool(uint16_t)>& heard = {}) const;
};

std::vector<uint8_t> ParseHex(std::string_view hex);
std::string ToHex(const std::vector<uint8_t>& bytes);

}  // namespace testserver
