// The on-disk layout of a content bundle, shared by the writer and the reader.
//
//   header (32 bytes, little-endian)
//     0  magic "VCBN"        4  u16 version      6  u16 flags (0)
//     8  u32 asset count    12  u32 index size  16  u32 CRC-32 of the index
//    20  u64 data size      28  u32 CRC-32 of header bytes 0..27
//   index (index size bytes), one entry per asset:
//     u8 kind, u8 reserved (0), u16 name length, name (UTF-8),
//     u64 offset (from the start of the data), u64 size, u32 CRC-32 of the data
//   data (data size bytes)
//
// The file is exactly header + index + data long, so a cut file is refused at open.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

enum class AssetKind : std::uint8_t {
    Table = 1,     // JSON text
    Text = 2,      // plain text
    Sprite = 3,    // PNG image
    Audio = 4,     // sound data
    Scene = 5,     // scene description (JSON); its name is the scene path
    Template = 6,  // reference to a registered template, with field values (JSON)
};

bool IsKnownAssetKind(std::uint8_t kind);
const char* AssetKindName(AssetKind kind);

// A bundle that cannot be read: bad magic, unknown version, damaged index,
// out-of-range offsets, or asset data that fails its checksum.
class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace bundle_format {

inline constexpr char kMagic[4] = {'V', 'C', 'B', 'N'};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 32;
// kind + reserved + name length + one name byte + offset + size + crc
inline constexpr std::size_t kMinEntrySize = 1 + 1 + 2 + 1 + 8 + 8 + 4;
inline constexpr std::size_t kMaxNameLength = 1024;

}  // namespace bundle_format

}  // namespace engine
