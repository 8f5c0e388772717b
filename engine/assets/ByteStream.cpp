/*
 * Builds exact positioned reads on the Seek and Read that a stream supplies, and provides a memory
 * and a file stream. Both clamp seeks to their length and return 0 at the end, so ReadExactAt
 * checks the range itself and loops over short reads. The file stream keeps its logical position
 * apart from that of the ifstream and moves the latter only when a read needs it.
 */
#include "engine/assets/ByteStream.h"

#include <algorithm>
#include <cstring>

namespace engine {

void ByteStream::ReadExactAt(std::uint64_t position, std::uint8_t* buffer, std::size_t count) {
    // The second test subtracts because position + count could wrap around; the first test keeps
    // the subtraction from going below zero.
    if (position > Length() || count > Length() - position) {
        throw StreamError("read of " + std::to_string(count) + " bytes at " + std::to_string(position) +
                          " is past the end (" + std::to_string(Length()) + " bytes)");
    }
    Seek(position);
    std::size_t done = 0;
    while (done < count) {
        std::size_t n = Read(buffer, done, count - done);
        // Without this a stream that ends early would keep the loop spinning forever.
        if (n == 0) {
            throw StreamError("stream ended after " + std::to_string(position + done) + " of " +
                              std::to_string(Length()) + " bytes");
        }
        done += n;
    }
}

std::size_t MemoryStream::Read(std::uint8_t* buffer, std::size_t offset, std::size_t count) {
    if (position_ >= bytes_.size()) {
        return 0;
    }
    std::size_t n = std::min<std::uint64_t>(count, bytes_.size() - position_);
    std::memcpy(buffer + offset, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

void MemoryStream::Seek(std::uint64_t position) {
    position_ = std::min<std::uint64_t>(position, bytes_.size());
}

FileStream::FileStream(const std::filesystem::path& path) : path_(path) {
    // With the error_code overload a failed lookup ends in StreamError, not in a filesystem_error.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw StreamError("not a file: " + path.string());
    }
    file_.open(path, std::ios::binary);
    if (!file_) {
        throw StreamError("cannot open " + path.string());
    }
    file_.seekg(0, std::ios::end);
    auto end = file_.tellg();
    if (end < 0) {
        throw StreamError("cannot size " + path.string());
    }
    length_ = static_cast<std::uint64_t>(end);
    file_.seekg(0, std::ios::beg);
}

std::size_t FileStream::Read(std::uint8_t* buffer, std::size_t offset, std::size_t count) {
    if (position_ >= length_ || count == 0) {
        return 0;
    }
    if (filePosition_ != position_ || !file_) {
        // seekg fails on a stream whose failbit is set, so the flags are cleared first.
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(position_));
    }
    file_.read(reinterpret_cast<char*>(buffer + offset), static_cast<std::streamsize>(count));
    auto n = static_cast<std::size_t>(file_.gcount());
    position_ += n;
    filePosition_ = position_;
    // A read cut short by the end of the file sets eofbit and failbit although gcount bytes
    // arrived. The marker cannot equal position_, which stays within length_.
    if (!file_) {
        file_.clear();
        filePosition_ = ~std::uint64_t{0};  // force a seek next time
    }
    return n;
}

void FileStream::Seek(std::uint64_t position) {
    position_ = std::min(position, length_);
}

}  // namespace engine
