/*
 * Turns lists of stat and skill presets into JSON text and back, with the point bytes held as
 * base64 strings. Writing cannot report an error; reading passes through a chain of checks, from
 * Parse for size and syntax through Elements for the list's shape to ReadBytes for each byte
 * field. The first check that fails fills the caller's error text and ends the read with no
 * records, so a caller gets either the complete list or nothing.
 */
#include "combat/presets/PresetRecords.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

namespace game {

// One zero is enough: {5, 5, 0, 5, 5} counts as empty although four stats hold points.
bool StatData::IsEmpty() const {
    return std::any_of(StatPoints.begin(), StatPoints.end(), [](uint8_t v) { return v == 0; });
}

// Here one non-zero category is enough to count as filled: {0, 3, 0, 0} is not empty. SkillBars is
// not looked at, so a record with a filled bar but no points still counts as empty.
bool SkillPointBarData::IsEmpty() const {
    return std::all_of(SkillPoints.begin(), SkillPoints.end(), [](uint8_t v) { return v == 0; });
}

namespace presets {

namespace {

using nlohmann::json;

// The position in this string is the six-bit value, so its order has to match the ranges in
// ValueOf.
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet: 'A' gives 0, 'a' 26, '0' 52. The padding sign '=' gives -1 like other
// foreign characters, so Base64Decode has to deal with it before calling here.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

// N comes from the record's array, so the decoded length must match exactly: five bytes for
// StatPoints, four for SkillPoints. The copy into out happens only after that check, which keeps
// it within the array and leaves out untouched on failure.
template <std::size_t N>
bool ReadBytes(const json& element, const char* key, std::array<uint8_t, N>& out, std::string& error) {
    auto it = element.find(key);
    if (it == element.end() || !it->is_string()) {
        error = std::string("\"") + key + "\" is missing or not text";
        return false;
    }
    const std::optional<std::vector<uint8_t>> bytes = Base64Decode(it->get<std::string>());
    if (!bytes || bytes->size() != N) {
        error = std::string("\"") + key + "\" does not hold " + std::to_string(N) + " values";
        return false;
    }
    std::copy(bytes->begin(), bytes->end(), out.begin());
    return true;
}

// The elements of a preset file, or null with the error.
const json* Elements(const json& doc, std::string& error) {
    if (!doc.is_array()) {
        error = "the file is not a list of presets";
        return nullptr;
    }
    // A list of 64 elements passes and one of 65 is refused.
    if (doc.size() > kMaxElements) {
        error = "the file holds more than " + std::to_string(kMaxElements) + " presets";
        return nullptr;
    }
    // Checked up front because ReadBytes and the readers look up keys with find, which only makes
    // sense on an object.
    for (const json& element : doc) {
        if (!element.is_object()) {
            error = "a preset is not an object";
            return nullptr;
        }
    }
    return &doc;
}

std::optional<json> Parse(const std::string& text, std::string& error) {
    // The size is tested first, so oversized text never reaches the parser.
    if (text.size() > kMaxFileBytes) {
        error = "the file is larger than a preset file can be";
        return std::nullopt;
    }
    // The last argument turns exceptions off; bad syntax then comes back as a discarded value,
    // which the next check turns into an error text.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "the file is not valid JSON";
        return std::nullopt;
    }
    return doc;
}

}  // namespace

std::string Base64Encode(const uint8_t* data, std::size_t size) {
    std::string out;
    // Each started group of three bytes takes four characters: 5 bytes give (5 + 2) / 3 * 4 = 8.
    out.reserve((size + 2) / 3 * 4);
    for (std::size_t i = 0; i < size; i += 3) {
        const uint32_t a = data[i];
        // Bytes past the end count as 0 in the group, and '=' later marks their characters. The
        // bytes 1, 2 form the group 0x010200 and come out as "AQI=".
        const uint32_t b = i + 1 < size ? data[i + 1] : 0;
        const uint32_t c = i + 2 < size ? data[i + 2] : 0;
        const uint32_t group = (a << 16) | (b << 8) | c;
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += i + 1 < size ? kAlphabet[(group >> 6) & 63] : '=';
        out += i + 2 < size ? kAlphabet[group & 63] : '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(const std::string& text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // Padding is accepted only as the third or fourth character of the final group. Once
            // one '=' is seen, a further ordinary character is refused, so "AQ=I" fails while
            // "AQ==" passes.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0 || (v[k] = ValueOf(c)) < 0) {
                return std::nullopt;
            }
        }
        const uint32_t group = (static_cast<uint32_t>(v[0]) << 18) | (static_cast<uint32_t>(v[1]) << 12) |
                               (static_cast<uint32_t>(v[2]) << 6) | static_cast<uint32_t>(v[3]);
        // Each '=' drops one byte from the end: "AQI=" has one and yields 1, 2; "AQ==" has two and
        // yields only 1.
        out.push_back(static_cast<uint8_t>(group >> 16));
        if (padding < 2) {
            out.push_back(static_cast<uint8_t>(group >> 8));
        }
        if (padding < 1) {
            out.push_back(static_cast<uint8_t>(group));
        }
    }
    return out;
}

std::string WriteStats(const std::vector<StatData>& records) {
    json doc = json::array();
    for (const StatData& r : records) {
        doc.push_back({{"StatPoints", Base64Encode(r.StatPoints.data(), r.StatPoints.size())}});
    }
    return doc.dump();
}

std::string WriteSkills(const std::vector<SkillPointBarData>& records) {
    json doc = json::array();
    for (const SkillPointBarData& r : records) {
        json element = json::object();
        element["SkillPoints"] = Base64Encode(r.SkillPoints.data(), r.SkillPoints.size());
        element["SkillBars"] = r.SkillBars;
        doc.push_back(std::move(element));
    }
    return doc.dump();
}

std::optional<std::vector<StatData>> ReadStats(const std::string& text, std::string& error) {
    const std::optional<json> doc = Parse(text, error);
    // The returned pointer points into doc, so doc must stay alive until the loop below is done.
    const json* elements = doc ? Elements(*doc, error) : nullptr;
    if (elements == nullptr) {
        return std::nullopt;
    }
    std::vector<StatData> out;
    for (const json& element : *elements) {
        StatData record;
        if (!ReadBytes(element, "StatPoints", record.StatPoints, error)) {
            return std::nullopt;
        }
        out.push_back(record);
    }
    return out;
}

std::optional<std::vector<SkillPointBarData>> ReadSkills(const std::string& text, std::string& error) {
    const std::optional<json> doc = Parse(text, error);
    const json* elements = doc ? Elements(*doc, error) : nullptr;
    if (elements == nullptr) {
        return std::nullopt;
    }
    std::vector<SkillPointBarData> out;
    for (const json& element : *elements) {
        SkillPointBarData record;
        if (!ReadBytes(element, "SkillPoints", record.SkillPoints, error)) {
            return std::nullopt;
        }
        auto bars = element.find("SkillBars");
        if (bars == element.end() || !bars->is_array() || bars->size() != record.SkillBars.size()) {
            error = "\"SkillBars\" does not hold 100 entries";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < record.SkillBars.size(); ++i) {
            const json& id = (*bars)[i];
            // The parser stores non-negative integers as unsigned and negative ones as signed, so
            // each needs its own comparison. Thus 2147483647 fits, 2147483648 does not, and a
            // fraction such as 1.5 fails both branches. Checking before the cast keeps an id from
            // being cut down to a different one.
            const bool fits =
                id.is_number_unsigned()
                    ? id.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                    : id.is_number_integer() && id.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                          id.get<int64_t>() <= std::numeric_limits<int32_t>::max();
            if (!fits) {
                error = "\"SkillBars\" holds an entry that is no skill or item id";
                return std::nullopt;
            }
            record.SkillBars[i] = static_cast<int32_t>(id.get<int64_t>());
        }
        out.push_back(record);
    }
    return out;
}

}  // namespace presets

}  // namespace game
