// CRC-32 (the zlib / PNG polynomial) for the bundle index and asset checksums.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Continues a running CRC: Crc32(Crc32(0, a), b) == Crc32 of a followed by b.
std::uint32_t Crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size);

}  // namespace engine
