// Reading and writing table rows whose JSON keys are the member names. A
// missing key keeps the member's default (older tables lack newer columns); a
// value of the wrong type, or an integer that does not fit its member, throws
// nlohmann::json::type_error / out_of_range so a damaged table stops its load.
#pragma once

#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace game::json_fields {

template <typename T>
void Read(const nlohmann::json& j, const char* key, T& member) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        // Tables written by hand use 0/1 as often as true/false.
        if (it->is_number_integer()) {
            member = it->template get<long long>() != 0;
        } else {
            member = it->template get<bool>();
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number()) {
            throw nlohmann::json::type_error::create(302, std::string(key) + " is not a number", &*it);
        }
        const double value = it->template get<double>();
        if (value < static_cast<double>(std::numeric_limits<T>::min()) ||
            value > static_cast<double>(std::numeric_limits<T>::max())) {
            throw nlohmann::json::out_of_range::create(406, std::string(key) + " is out of range", &*it);
        }
        member = it->is_number_float() ? static_cast<T>(value) : it->template get<T>();
    } else {
        member = it->template get<T>();
    }
}

}  // namespace game::json_fields

// Both directions from one list of members: FIELDS(X) calls X(member) for each.
#define VC_JSON_READ_FIELD(name) ::game::json_fields::Read(j, #name, row.name);
#define VC_JSON_WRITE_FIELD(name) j[#name] = row.name;
