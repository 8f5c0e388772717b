/*
 * Converts the content-pack library between JSON text and its structs, and stores it on disk.
 * ParseDLCModMain goes through the from_json overloads, where the library's reader reaches the
 * pack's reader through the vector of packs. WriteDLCModMain goes the other way through to_json
 * and puts the text in a temporary file, which takes the real file's place only after it was
 * written in full.
 */
#include "boot/patcher/dlc/DLCModMain.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/DurableFile.h"

namespace game {

namespace {

template <typename T>
void Take(const nlohmann::json& j, const char* name, T& out) {
    // An explicit null counts as missing, so "IsActive": null leaves the flag false instead of
    // raising a type error.
    auto it = j.find(name);
    if (it != j.end() && !it->is_null())
        it->get_to(out);
}

}  // namespace

DLCModData* DLCModMain::Find(const std::string& modFileName) {
    for (DLCModData& d : AllDLCDatas) {
        if (d.ModFileName == modFileName)
            return &d;
    }
    return nullptr;
}

void from_json(const nlohmann::json& j, DLCModData& v) {
    if (!j.is_object())
        throw std::runtime_error("DLCModData is not a JSON object");
    Take(j, "ModName", v.ModName);
    Take(j, "ModFileName", v.ModFileName);
    Take(j, "IsActive", v.IsActive);
}

void to_json(nlohmann::json& j, const DLCModData& v) {
    j = {{"ModName", v.ModName}, {"ModFileName", v.ModFileName}, {"IsActive", v.IsActive}};
}

void from_json(const nlohmann::json& j, DLCModMain& v) {
    if (!j.is_object())
        throw std::runtime_error("DLCModMain is not a JSON object");
    Take(j, "AllDLCDatas", v.AllDLCDatas);
}

void to_json(nlohmann::json& j, const DLCModMain& v) {
    j = {{"AllDLCDatas", v.AllDLCDatas}};
}

DLCModMain ParseDLCModMain(const std::string& text) {
    try {
        return nlohmann::json::parse(text).get<DLCModMain>();
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and wrong member types both arrive as this base type, so callers have only
        // std::runtime_error to handle.
        throw std::runtime_error(std::string("content-pack library: ") + e.what());
    }
}

void WriteDLCModMain(const std::filesystem::path& path, const DLCModMain& main) {
    auto tmp = path;
    tmp += ".tmp";
    {
        // The flush brings a buffered write error into the stream state before the check, and the
        // scope closes the file before Replace runs.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << nlohmann::json(main).dump();
        out.flush();
        if (!out)
            throw std::runtime_error("cannot write " + tmp.string());
    }
    // The clean-up's own error is dropped, so the caller hears why the replace failed.
    if (const std::error_code ec = engine::DurableFile::Replace(tmp, path)) {
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        throw std::runtime_error("cannot replace " + path.string() + ": " + ec.message());
    }
}

}  // namespace game
