/*
 * Lets the base class fill the caller's buffer, then decodes it in place, with no second buffer.
 */
#include "boot/content/ScrambledFileStream.h"

#include "boot/content/ContentCipher.h"

namespace game {

std::size_t ScrambledFileStream::Read(std::uint8_t* buffer, std::size_t offset, std::size_t count) {
    std::size_t n = engine::FileStream::Read(buffer, offset, count);
    ContentCipher::Decode(buffer + offset, n);
    return n;
}

}  // namespace game
