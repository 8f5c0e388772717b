/*
 * Reads and writes list files as whole blocks of bytes and reports failures as filesystem_error
 * with the path. A write goes to a temporary file that is renamed over the target only once
 * complete, so a failed write leaves the old list untouched. A list block that ends early is only
 * logged.
 */
#include "core/data/SerializeDeserialize.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/Log.h"

namespace game {

namespace serial_detail {

void ReportShortBlock(int32_t count, std::size_t records) {
    engine::Log::Warning(fmt::format(
        "list block announces {} records but its data ends after {}; the rest is dropped", count, records));
}

}  // namespace serial_detail

namespace {

[[noreturn]] void ThrowFileError(const char* what, const std::filesystem::path& path) {
    // Streams need not set errno, so EIO stands in for zero. Callers clear errno before opening,
    // or an older error could be reported.
    const int err = errno != 0 ? errno : EIO;
    throw std::filesystem::filesystem_error(what, path, std::error_code(err, std::generic_category()));
}

}  // namespace

void SerializeDeserialize::WriteFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::filesystem::path temp = path;
    // Appended to the full name, so the file sits in the target's folder and the rename needs no
    // copy.
    temp += ".tmp";
    {
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            ThrowFileError("cannot create list file", temp);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so a full disk shows in the check below and not after it.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            ThrowFileError("cannot write list file", temp);
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw std::filesystem::filesystem_error("cannot replace list file", temp, path, ec);
    }
}

std::vector<uint8_t> SerializeDeserialize::ReadFileBytes(const std::filesystem::path& path) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        ThrowFileError("cannot open list file", path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        ThrowFileError("cannot read list file", path);
    return bytes;
}

}  // namespace game
