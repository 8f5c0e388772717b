#include "testserver/tcp/Scenario.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "net/Packet.h"
#include "net/PacketWriter.h"
#include "testserver/world/WorldScript.h"

namespace testserver {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& origin, const std::string& where, const std::string& what) {
    throw ScenarioError(origin + ": " + where + ": " + what);
}

template <class Int>
Int IntegerField(const json& v, const std::string& origin, const std::string& where) {
    if (!v.is_number_integer()) {
        Fail(origin, where, "expected an integer");
    }
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<Int>::max())) {
            Fail(origin, where, "value out of range");
        }
        return static_cast<Int>(u);
    }
    const auto i = v.get<int64_t>();
    const int64_t lo = std::numeric_limits<Int>::min();
    const int64_t hi = static_cast<int64_t>(std::numeric_limits<Int>::max());
    if (i < lo || i > hi) {
        Fail(origin, where, "value out of range");
    }
    return static_cast<Int>(i);
}

std::vector<uint8_t> BuildPayload(const json& body, const std::string& origin, const std::string& where) {
    if (!body.is_object() || !body.contains("opcode")) {
        Fail(origin, where, "a payload needs an \"opcode\"");
    }
    vnet::PacketWriter pw(IntegerField<uint16_t>(body["opcode"], origin, where + ".opcode"));
    if (body.contains("sub")) {
        pw.WriteInt(IntegerField<int32_t>(body["sub"], origin, where + ".sub"));
    }
    if (body.contains("fields")) {
        const json& fields = body["fields"];
        if (!fields.is_array()) {
            Fail(origin, where, "\"fields\" must be a list");
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string at = where + ".fields[" + std::to_string(i) + "]";
            const json& f = fields[i];
            if (!f.is_object() || f.size() != 1) {
                Fail(origin, at, "a field is one {\"kind\": value} pair");
            }
            const std::string kind = f.begin().key();
            const json& v = f.begin().value();
            if (kind == "int") {
                pw.WriteInt(IntegerField<int32_t>(v, origin, at));
            } else if (kind == "short") {
                pw.WriteShort(IntegerField<int16_t>(v, origin, at));
            } else if (kind == "byte") {
                pw.WriteByte(IntegerField<uint8_t>(v, origin, at));
            } else if (kind == "long") {
                pw.WriteLong(IntegerField<int64_t>(v, origin, at));
            } else if (kind == "bool") {
                if (!v.is_boolean()) {
                    Fail(origin, at, "expected true or false");
                }
                pw.WriteBool(v.get<bool>());
            } else if (kind == "float") {
                if (!v.is_number()) {
                    Fail(origin, at, "expected a number");
                }
                pw.WriteFloat(v.get<float>());
            } else if (kind == "string") {
                if (!v.is_string()) {
                    Fail(origin, at, "expected a string");
                }
                pw.WriteString(v.get<std::string>());
            } else if (kind == "bytes") {
                if (!v.is_string()) {
                    Fail(origin, at, "expected a hex string");
                }
                try {
                    pw.WriteBytes(ParseHex(v.get<std::string>()));
                } catch (const ScenarioError& e) {
                    Fail(origin, at, e.what());
                }
            } else {
                Fail(origin, at, "unknown field kind \"" + kind + "\"");
            }
        }
    }
    std::vector<uint8_t> payload = pw.ToArray();
    if (payload.size() > vnet::Packet::kMaxPayload) {
        Fail(origin, where, "payload longer than one frame");
    }
    return payload;
}

Wrap ParseWrap(const json& body, const std::string& origin, const std::string& where) {
    if (!body.contains("wrap")) {
        return Wrap::Plain;
    }
    const std::string w = body["wrap"].is_string() ? body["wrap"].get<std::string>() : "";
    if (w == "plain") {
        return Wrap::Plain;
    }
    if (w == "encrypted") {
        return Wrap::Encrypted;
    }
    if (w == "bundle") {
        return Wrap::Bundle;
    }
    Fail(origin, where, "\"wrap\" is plain, encrypted or bundle");
}

Action ParseAction(const json& a, const std::string& origin, const std::string& where) {
    if (!a.is_object() || a.size() != 1) {
        Fail(origin, where, "an action is one {\"kind\": ...} pair");
    }
    const std::string kind = a.begin().key();
    const json& v = a.begin().value();
    Action action;
    if (kind == "send") {
        action.kind = Action::Kind::Send;
        action.payloads.push_back(BuildPayload(v, origin, where + ".send"));
        action.wrap = ParseWrap(v, origin, where + ".send");
    } else if (kind == "bundle") {
        action.kind = Action::Kind::Bundle;
        if (!v.is_array() || v.empty()) {
            Fail(origin, where, "\"bundle\" is a non-empty list of payloads");
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            action.payloads.push_back(
                BuildPayload(v[i], origin, where + ".bundle[" + std::to_string(i) + "]"));
        }
    } else if (kind == "wait") {
        action.kind = Action::Kind::Wait;
        action.ms = IntegerField<int32_t>(v, origin, where + ".wait");
        if (action.ms < 0) {
            Fail(origin, where, "negative wait");
        }
    } else if (kind == "close") {
        action.kind = Action::Kind::Close;
    } else if (kind == "raw") {
        action.kind = Action::Kind::Raw;
        if (!v.is_object()) {
            Fail(origin, where, "\"raw\" is an object");
        }
        if (v.contains("hex")) {
            try {
                action.bytes = ParseHex(v["hex"].is_string() ? v["hex"].get<std::string>() : "?");
            } catch (const ScenarioError& e) {
                Fail(origin, where + ".raw.hex", e.what());
            }
        } else if (v.contains("frame")) {
            action.bytes = vnet::Packet::Frame(BuildPayload(v["frame"], origin, where + ".raw.frame"));
        } else {
            Fail(origin, where, "\"raw\" needs \"hex\" or \"frame\"");
        }
        if (v.value("reverse_header", false) && action.bytes.size() >= 2) {
            std::swap(action.bytes[0], action.bytes[1]);
        }
        if (v.value("damage_footer", false) && action.bytes.size() >= 2) {
            action.bytes[action.bytes.size() - 1] ^= 0xFF;
            action.bytes[action.bytes.size() - 2] ^= 0xFF;
        }
        if (v.contains("split")) {
            std::size_t last = 0;
            for (const json& cut : v["split"]) {
                const auto at = IntegerField<int32_t>(cut, origin, where + ".raw.split");
                if (at <= static_cast<int32_t>(last) || static_cast<std::size_t>(at) >= action.bytes.size()) {
                    Fail(origin, where, "split offsets must grow and stay inside the bytes");
                }
                last = static_cast<std::size_t>(at);
                action.split.push_back(last);
            }
        }
        action.ms = v.contains("pause_ms") ? IntegerField<int32_t>(v["pause_ms"], origin, where) : 0;
    } else if (kind == "flood") {
        action.kind = Action::Kind::Flood;
        action.floodBytes = IntegerField<uint32_t>(v.value("bytes", json(0)), origin, where + ".flood.bytes");
        action.frameBytes =
            IntegerField<uint16_t>(v.value("frame_bytes", json(4096)), origin, where + ".flood.frame_bytes");
        if (action.frameBytes < 8) {
            Fail(origin, where, "flood frames need at least 8 bytes");
        }
    } else {
        Fail(origin, where, "unknown action \"" + kind + "\"");
    }
    return action;
}

std::vector<Action> ParseActions(const json& list, const std::string& origin, const std::string& where) {
    if (!list.is_array()) {
        Fail(origin, where, "expected a list of actions");
    }
    std::vector<Action> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        out.push_back(ParseAction(list[i], origin, where + "[" + std::to_string(i) + "]"));
    }
    return out;
}

}  // namespace

std::vector<uint8_t> ParseHex(std::string_view hex) {
    std::vector<uint8_t> out;
    int high = -1;
    for (char c : hex) {
        if (c == ' ' || c == ':' || c == '-') {
            continue;
        }
        int v;
        if (c >= '0' && c <= '9') {
            v = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            v = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            v = c - 'A' + 10;
        } else {
            throw ScenarioError(std::string("not a hex digit: '") + c + "'");
        }
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    if (high >= 0) {
        throw ScenarioError("odd number of hex digits");
    }
    return out;
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

Scenario Scenario::Parse(std::string_view text, const std::string& origin) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        throw ScenarioError(origin + ": not JSON: " + e.what());
    }
    if (!root.is_object()) {
        Fail(origin, "top level", "expected an object");
    }
    Scenario s;
    s.origin = origin;
    try {
        if (root.contains("probe")) {
            const std::string p = root["probe"].is_string() ? root["probe"].get<std::string>() : "";
            if (p == "answer") {
                s.probe = ProbeMode::Answer;
            } else if (p == "silent" || p == "never_answer") {
                s.probe = ProbeMode::Silent;
            } else if (p == "refuse") {
                s.probe = ProbeMode::Refuse;
            } else if (p == "close") {
                s.probe = ProbeMode::Close;
            } else {
                Fail(origin, "probe", "answer, silent (never_answer), refuse or close");
            }
        }
        if (root.contains("on_connect")) {
            s.onConnect = ParseActions(root["on_connect"], origin, "on_connect");
        }
        if (root.contains("world")) {
            s.world = std::make_shared<const WorldScript>(WorldScript::Parse(root["world"], origin));
        }
        if (root.contains("rules")) {
            const json& rules = root["rules"];
            if (!rules.is_array()) {
                Fail(origin, "rules", "expected a list");
            }
            for (std::size_t i = 0; i < rules.size(); ++i) {
                const std::string where = "rules[" + std::to_string(i) + "]";
                const json& r = rules[i];
                if (!r.is_object() || !r.contains("opcode")) {
                    Fail(origin, where, "a rule needs an \"opcode\"");
                }
                Rule rule;
                rule.opcode = IntegerField<uint16_t>(r["opcode"], origin, where + ".opcode");
                if (r.contains("sub")) {
                    rule.sub = IntegerField<int32_t>(r["sub"], origin, where + ".sub");
                }
                if (r.contains("after")) {
                    rule.after = IntegerField<uint16_t>(r["after"], origin, where + ".after");
                }
                rule.actions = ParseActions(r.value("actions", json::array()), origin, where + ".actions");
                s.rules.push_back(std::move(rule));
            }
        }
    } catch (const json::exception& e) {
        throw ScenarioError(origin + ": " + e.what());
    } catch (const vnet::PacketOverflow& e) {
        throw ScenarioError(origin + ": " + e.what());
    }
    return s;
}

Scenario Scenario::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ScenarioError(file.string() + ": cannot be read");
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file.string());
}

void Scenario::Merge(const Scenario& other) {
    if (other.probe != ProbeMode::Answer) {
        probe = other.probe;
    }
    onConnect.insert(onConnect.end(), other.onConnect.begin(), other.onConnect.end());
    rules.insert(rules.end(), other.rules.begin(), other.rules.end());
    if (other.world) {
        world = other.world;
    }
    origin = origin.empty() ? other.origin : origin + "+" + other.origin;
}

const Rule* Scenario::Match(uint16_t opcode, std::optional<int32_t> sub,
                            const std::function<bool(uint16_t)>& heard) const {
    for (const Rule& r : rules) {
        if (r.after && (!heard || !heard(*r.after))) {
            continue;
        }
        if (r.opcode == opcode && (!r.sub || r.sub == sub)) {
            return &r;
        }
    }
    return nullptr;
}

}  // namespace testserver
