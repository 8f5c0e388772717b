/*
 * Converts manifests between JSON text, structs and files, with ManifestError as the failure type
 * for bad content. Reading goes from ReadManifestFile through ParseManifest into the from_json
 * functions, which nest from the control data down to the chunks and fetch each field with Take.
 * Writing runs the to_json functions and swaps the finished file in for the old one. The JSON
 * library finds both sets of functions by argument type, so their names and signatures must stay.
 */
#include "boot/content/VersionManifest.h"

#include "engine/DurableFile.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <type_traits>

namespace game {

namespace {

// An absent or null field leaves out as it was, so the struct's default stands. Integers get a
// range check of their own; bool, strings and lists go through the library, whose type errors
// become ManifestError.
template <typename T>
void Take(const nlohmann::json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) {
        return;
    }
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // The JSON reader converts any number to any integer silently (2^62 reads as 0 in 32 bits).
        bool fits = false;
        // Unsigned must be tested first: is_number_integer is true for it as well, and a value
        // above 2^63 - 1 would turn negative as int64. A ChunkSize of 3000000000 is compared with
        // 2147483647 here and refused.
        if (it->is_number_unsigned()) {
            fits = it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        } else if (it->is_number_integer()) {
            const std::int64_t v = it->get<std::int64_t>();
            fits = v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                   v <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
        } else if (it->is_number_float()) {
            // Some writers put whole numbers as 5.0; a fraction or a size past the field is refused.
            const double d = it->get<double>();
            // The upper bound is an exclusive power of two, 2^31 for 32 bits and 2^63 for 64,
            // because the largest 64-bit value has no exact double and would round up to 2^63. So
            // 5.0 passes and 5.5 does not.
            fits = std::trunc(d) == d && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                   d < std::ldexp(1.0, std::numeric_limits<T>::digits);
        } else {
            throw ManifestError(std::string("manifest field ") + name + " is not a number");
        }
        if (!fits) {
            throw ManifestError(std::string("manifest field ") + name + " " + it->dump() +
                                " is not a whole number that fits " + std::to_string(sizeof(T) * 8) +
                                " bits");
        }
        out = it->is_number_float() ? static_cast<T>(it->get<double>()) : it->get<T>();
        return;
    }
    try {
        // A ManifestError from a nested element is not a JSON exception and passes through here
        // with its own text.
        it->get_to(out);
    } catch (const nlohmann::json::exception& ex) {
        throw ManifestError(std::string("manifest field ") + name + ": " + ex.what());
    }
}

void RequireObject(const nlohmann::json& j, const char* what) {
    if (!j.is_object()) {
        throw ManifestError(std::string(what) + " is not a JSON object");
    }
}

}  // namespace

void from_json(const nlohmann::json& j, ChunkFileData& v) {
    RequireObject(j, "ChunkFileData");
    Take(j, "FileName", v.FileName);
    Take(j, "ChunkIndex", v.ChunkIndex);
    Take(j, "ChunkSize", v.ChunkSize);
    Take(j, "ChunkHash", v.ChunkHash);
}

void to_json(nlohmann::json& j, const ChunkFileData& v) {
    j = {{"FileName", v.FileName},
         {"ChunkIndex", v.ChunkIndex},
         {"ChunkSize", v.ChunkSize},
         {"ChunkHash", v.ChunkHash}};
}

void from_json(const nlohmann::json& j, VersionDatas& v) {
    RequireObject(j, "VersionDatas");
    Take(j, "FileName", v.FileName);
    Take(j, "Hash", v.Hash);
    Take(j, "FileSize", v.FileSize);
    Take(j, "IsChunked", v.IsChunked);
    Take(j, "ChunkedFiles", v.ChunkedFiles);
}

void to_json(nlohmann::json& j, const VersionDatas& v) {
    j = {{"FileName", v.FileName},
         {"Hash", v.Hash},
         {"FileSize", v.FileSize},
         {"IsChunked", v.IsChunked},
         {"ChunkedFiles", v.ChunkedFiles}};
}

void from_json(const nlohmann::json& j, VersionControlData& v) {
    RequireObject(j, "VersionControlData");
    Take(j, "CurrentVersion", v.CurrentVersion);
    Take(j, "VersionDatas", v.VersionDatas);
}

void to_json(nlohmann::json& j, const VersionControlData& v) {
    j = {{"CurrentVersion", v.CurrentVersion}, {"VersionDatas", v.VersionDatas}};
}

VersionControlData ParseManifest(const std::string& text) {
    try {
        return nlohmann::json::parse(text).get<VersionControlData>();
    } catch (const nlohmann::json::exception& ex) {
        throw ManifestError(std::string("manifest is not valid JSON: ") + ex.what());
    }
}

std::string ManifestToJson(const VersionControlData& manifest) {
    return nlohmann::json(manifest).dump();
}

VersionControlData ReadManifestFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ManifestError("cannot read manifest " + path.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseManifest(text.str());
}

void WriteManifestFile(const std::filesystem::path& path, const VersionControlData& manifest) {
    auto tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << ManifestToJson(manifest);
        // Flushing before the test brings out errors of buffered writes, such as a full disk; the
        // block then closes the file before it is moved.
        out.flush();
        if (!out) {
            throw ManifestError("cannot write manifest " + tmp.string());
        }
    }
    if (const std::error_code ec = engine::DurableFile::Replace(tmp, path)) {
        // An error of the clean-up is ignored so that the failed replacement is the one reported.
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        throw ManifestError("cannot replace manifest " + path.string() + ": " + ec.message());
    }
}

}  // namespace game
