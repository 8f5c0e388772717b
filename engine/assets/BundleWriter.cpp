/*
 * Queues named assets in memory and serialises them into one bundle image. Add checks a name
 * before it queues the bytes. Finish walks the queue twice in the same order, first for the index
 * with its running offsets, then for the data, which is what makes the offsets fit. It leaves the
 * writer unchanged, so more assets can follow and Finish can run again.
 */
#include "engine/assets/BundleWriter.h"

#include <cstring>

#include "engine/assets/Crc32.h"

namespace engine {

namespace {

// Integers go out by shifting, lowest byte first, so the file is little-endian whatever the host's
// byte order.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void PutU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

}  // namespace

void BundleWriter::Add(AssetKind kind, const std::string& name, std::vector<std::uint8_t> data) {
    if (name.empty() || name.size() > bundle_format::kMaxNameLength) {
        throw BundleError("asset name must be 1 to " + std::to_string(bundle_format::kMaxNameLength) +
                          " bytes: \"" + name.substr(0, 64) + "\"");
    }
    if (name.find('\0') != std::string::npos) {
        throw BundleError("asset name holds a NUL byte");
    }
    // Checks and records the name in one step, before assets_ grows, so a refused duplicate leaves
    // the queue as it was.
    if (!names_.insert(name).second) {
        throw BundleError("asset \"" + name + "\" added twice");
    }
    assets_.push_back({kind, name, std::move(data)});
}

void BundleWriter::AddText(AssetKind kind, const std::string& name, const std::string& text) {
    Add(kind, name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::string> BundleWriter::Names() const {
    std::vector<std::string> out;
    for (const auto& a : assets_) {
        out.push_back(a.name);
    }
    return out;
}

std::vector<std::uint8_t> BundleWriter::Finish() const {
    std::vector<std::uint8_t> index;
    std::uint64_t dataSize = 0;
    for (const auto& a : assets_) {
        index.push_back(static_cast<std::uint8_t>(a.kind));
        index.push_back(0);
        // The cast cannot cut the length, since Add caps names at 1024 bytes.
        PutU16(index, static_cast<std::uint16_t>(a.name.size()));
        index.insert(index.end(), a.name.begin(), a.name.end());
        // The offset is the sum of the sizes before it: assets of 3, 0 and 5 bytes get offsets 0,
        // 3 and 3.
        PutU64(index, dataSize);
        PutU64(index, a.data.size());
        PutU32(index, Crc32(0, a.data.data(), a.data.size()));
        dataSize += a.data.size();
    }

    std::vector<std::uint8_t> out;
    out.reserve(bundle_format::kHeaderSize + index.size() + dataSize);
    out.insert(out.end(), std::begin(bundle_format::kMagic), std::end(bundle_format::kMagic));
    PutU16(out, bundle_format::kVersion);
    PutU16(out, 0);
    PutU32(out, static_cast<std::uint32_t>(assets_.size()));
    PutU32(out, static_cast<std::uint32_t>(index.size()));
    PutU32(out, Crc32(0, index.data(), index.size()));
    PutU64(out, dataSize);
    // Has to come last: it covers the 28 bytes written so far, including the index checksum.
    PutU32(out, Crc32(0, out.data(), out.size()));
    out.insert(out.end(), index.begin(), index.end());
    for (const auto& a : assets_) {
        out.insert(out.end(), a.data.begin(), a.data.end());
    }
    return out;
}

}  // namespace engine
