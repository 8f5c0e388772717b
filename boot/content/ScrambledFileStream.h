// A content file opened for reading that undoes the content cipher's byte
// substitution on every read. The substitution does not depend on the
// position, so a bundle may seek and read in any order.
#pragma once

#include "engine/assets/ByteStream.h"

namespace game {

class ScrambledFileStream : public engine::FileStream {
public:
    // Throws engine::StreamError when the file cannot be opened.
    explicit ScrambledFileStream(const std::filesystem::path& path) : engine::FileStream(path) {}

    // Decodes exactly the bytes the read delivered, buffer[offset, offset + n).
    // Throws CipherError when the cipher tables are not built.
    std::size_t Read(std::uint8_t* buffer, std::size_t offset, std::size_t count) override;
};

}  // namespace game
