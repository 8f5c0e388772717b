// The stored-settings calls LocalPrefs and CachedIntPref sit on: plain reads
// (a missing key gives the default and writes nothing) and writes.
#pragma once

#include <cstdint>
#include <string>

namespace game::prefs {

bool Has(const std::string& key);
std::int32_t ReadInt(const std::string& key, std::int32_t defaultValue);
float ReadFloat(const std::string& key, float defaultValue);
std::string ReadString(const std::string& key, const std::string& defaultValue);
void WriteInt(const std::string& key, std::int32_t value);
void WriteFloat(const std::string& key, float value);
void WriteString(const std::string& key, const std::string& value);
void DeleteKey(const std::string& key);
void DeleteAll();

}  // namespace game::prefs
