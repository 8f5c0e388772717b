// The builds a player keeps per character on the device: stat presets (the five base stats) and
// skill presets (the four categories' points with the whole skill bar table), with the JSON form
// of their two files. Reading is strict: a damaged or hostile file yields an error and no records.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct StatData {
    std::array<uint8_t, 5> StatPoints{};
    // Empty while any of the five is 0.
    bool IsEmpty() const;
};

struct SkillPointBarData {
    std::array<uint8_t, 4> SkillPoints{};
    std::array<int32_t, 100> SkillBars{};
    // Empty while all four points are 0.
    bool IsEmpty() const;
};

namespace presets {

// A preset file is a small list; anything far larger is not one of ours.
constexpr std::size_t kMaxFileBytes = 256 * 1024;
constexpr std::size_t kMaxElements = 64;

std::string Base64Encode(const uint8_t* data, std::size_t size);
// Standard alphabet, padded to groups of four; anything else is refused.
std::optional<std::vector<uint8_t>> Base64Decode(const std::string& text);

// Compact JSON: an array of {"StatPoints": base64} / {"SkillPoints": base64, "SkillBars": [100 ints]}.
std::string WriteStats(const std::vector<StatData>& records);
std::string WriteSkills(const std::vector<SkillPointBarData>& records);
// The records, or none with `error` saying what is wrong.
std::optional<std::vector<StatData>> ReadStats(const std::string& text, std::string& error);
std::optional<std::vector<SkillPointBarData>> ReadSkills(const std::string& text, std::string& error);

}  // namespace presets

}  // namespace game
