// Feeds arbitrary bytes to the content bundle reader and reads every asset it
// lists. The checksums are repaired before loading (when the first byte says
// so) so the fuzzer reaches the index and asset parsing behind them instead
// of stopping at the CRC checks every time.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/ByteStream.h"
#include "engine/assets/Crc32.h"

namespace {

uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

// Rewrites the index and header checksums so they match the bytes.
void RepairChecksums(std::vector<uint8_t>& file) {
    using engine::bundle_format::kHeaderSize;
    if (file.size() < kHeaderSize) {
        return;
    }
    const uint32_t indexSize = U32(file.data() + 12);
    if (indexSize <= file.size() - kHeaderSize) {
        PutU32(file.data() + 16, engine::Crc32(0, file.data() + kHeaderSize, indexSize));
    }
    PutU32(file.data() + 28, engine::Crc32(0, file.data(), 28));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool repair = (data[0] & 1) != 0;
    std::vector<uint8_t> file(data + 1, data + size);
    if (repair) {
        RepairChecksums(file);
    }
    try {
        auto bundle =
            engine::AssetBundle::LoadFromStream(std::make_unique<engine::MemoryStream>(std::move(file)));
        for (const auto& name : bundle->GetAllAssetNames()) {
            try {
                bundle->LoadAsset(name);
            } catch (const std::exception&) {
                // A damaged asset is refused on its own; the others still load.
            }
        }
    } catch (const std::exception&) {
        // Refused bundles are the expected outcome for most inputs.
    }
    return 0;
}
