/*
 * Reads a content bundle laid out as a fixed header, an index and then the asset data, with
 * little-endian integers. AssetBundleLoadRequest works through header and index in steps,
 * validates them and hands its stream to a new AssetBundle; LoadFromStream runs those same steps
 * to the end in one call. Asset data stays in the stream until an asset is asked for, then is
 * checksummed, turned into a typed object and cached by name. The request records failures as an
 * error text, while the bundle's reading code throws BundleError.
 */
#include "engine/assets/AssetBundle.h"

#include <cstring>

#include "engine/assets/Crc32.h"

namespace engine {

namespace {

std::uint16_t GetU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t GetU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

std::uint64_t GetU64(const std::uint8_t* p) {
    // The upper half is widened before the shift, since shifting a 32-bit value by 32 is
    // undefined.
    return GetU32(p) | (std::uint64_t{GetU32(p + 4)} << 32);
}

struct Header {
    std::uint32_t count;
    std::uint32_t indexSize;
    std::uint32_t indexCrc;
    std::uint64_t dataSize;
};

// Needs kHeaderSize readable bytes at `h` and a streamLength of at least kHeaderSize, or the
// subtraction for `rest` would wrap. Step checks the length before reading the header.
Header ParseHeader(const std::uint8_t* h, std::uint64_t streamLength) {
    using namespace bundle_format;
    if (std::memcmp(h, kMagic, sizeof kMagic) != 0) {
        throw BundleError("not a content bundle (bad magic)");
    }
    // The checksum at byte 28 covers the 28 bytes before it, version included, so a damaged
    // version field is reported as damage and not as an unsupported version.
    if (GetU32(h + 28) != Crc32(0, h, 28)) {
        throw BundleError("bundle header is damaged (checksum)");
    }
    std::uint16_t version = GetU16(h + 4);
    if (version != kVersion) {
        throw BundleError("bundle version " + std::to_string(version) + " is not supported");
    }
    Header out{GetU32(h + 8), GetU32(h + 12), GetU32(h + 16), GetU64(h + 20)};
    std::uint64_t rest = streamLength - kHeaderSize;
    // Index and data must fill the rest of the stream exactly: with 1000 bytes left and an index
    // of 200, only a dataSize of 800 passes. Subtracting avoids a sum that a huge dataSize could
    // wrap.
    if (out.indexSize > rest || out.dataSize != rest - out.indexSize) {
        throw BundleError("bundle sizes (index " + std::to_string(out.indexSize) + ", data " +
                          std::to_string(out.dataSize) + ") do not match the file length " +
                          std::to_string(streamLength));
    }
    // Bounds the count by what the index could hold before ParseIndex reserves memory for that
    // many entries.
    if (out.count > out.indexSize / kMinEntrySize) {
        throw BundleError("bundle claims " + std::to_string(out.count) + " assets in an index of " +
                          std::to_string(out.indexSize) + " bytes");
    }
    return out;
}

std::vector<BundleIndexEntry> ParseIndex(const std::vector<std::uint8_t>& index, const Header& header) {
    using namespace bundle_format;
    if (Crc32(0, index.data(), index.size()) != header.indexCrc) {
        throw BundleError("bundle index is damaged (checksum)");
    }
    std::vector<BundleIndexEntry> entries;
    entries.reserve(header.count);
    std::size_t pos = 0;
    auto need = [&](std::size_t n, std::uint32_t i) {
        // pos moves only over bytes already granted by need(), so it never passes index.size() and
        // this subtraction cannot wrap.
        if (n > index.size() - pos) {
            throw BundleError("bundle index entry " + std::to_string(i) + " runs past the index");
        }
    };
    for (std::uint32_t i = 0; i < header.count; ++i) {
        need(4, i);
        // An entry starts with four bytes: the kind, one byte that is not examined, and the name
        // length.
        std::uint8_t kind = index[pos];
        std::uint16_t nameLength = GetU16(&index[pos + 2]);
        pos += 4;
        if (!IsKnownAssetKind(kind)) {
            throw BundleError("bundle index entry " + std::to_string(i) + " has unknown kind " +
                              std::to_string(kind));
        }
        if (nameLength == 0 || nameLength > kMaxNameLength) {
            throw BundleError("bundle index entry " + std::to_string(i) + " has a bad name length " +
                              std::to_string(nameLength));
        }
        // After the name come 20 fixed bytes: offset (8), size (8) and checksum (4). An entry with
        // a 5-byte name therefore takes 4 + 5 + 20 = 29 bytes.
        need(nameLength + 20u, i);
        BundleIndexEntry e;
        e.kind = static_cast<AssetKind>(kind);
        e.name.assign(reinterpret_cast<const char*>(&index[pos]), nameLength);
        pos += nameLength;
        e.offset = GetU64(&index[pos]);
        e.size = GetU64(&index[pos + 8]);
        e.crc = GetU32(&index[pos + 16]);
        pos += 20;
        if (e.name.find('\0') != std::string::npos) {
            throw BundleError("bundle index entry " + std::to_string(i) + " has a NUL in its name");
        }
        // Offsets count from the start of the data area. With 100 data bytes, offset 90 and size
        // 11 fail because 11 > 10; offset 100 with size 0 passes as an empty asset.
        if (e.offset > header.dataSize || e.size > header.dataSize - e.offset) {
            throw BundleError("asset \"" + e.name + "\" lies outside the bundle data");
        }
        entries.push_back(std::move(e));
    }
    // The entries must use up the index exactly, so a count that is too low is caught here.
    if (pos != index.size()) {
        throw BundleError("bundle index has " + std::to_string(index.size() - pos) + " stray bytes");
    }
    return entries;
}

}  // namespace

AssetBundle::AssetBundle(std::unique_ptr<ByteStream> stream, std::uint64_t dataStart,
                         std::vector<BundleIndexEntry> entries)
    : stream_(std::move(stream)), dataStart_(dataStart), entries_(std::move(entries)) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // byName_ stores positions in entries_, so entries_ must keep its order once this is
        // built. emplace refuses a name already present, which exposes duplicates.
        if (!byName_.emplace(entries_[i].name, i).second) {
            throw BundleError("asset \"" + entries_[i].name + "\" appears twice in the bundle index");
        }
        names_.push_back(entries_[i].name);
    }
}

AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromStream(std::unique_ptr<ByteStream> stream) {
    // A null stream makes the request done and failed at construction, so the loop is skipped and
    // the error is thrown below.
    AssetBundleLoadRequest request(std::move(stream));
    while (!request.IsDone()) {
        request.Step();
    }
    if (!request.Bundle()) {
        throw BundleError(request.Error());
    }
    return request.Bundle();
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.kind == AssetKind::Scene) {
            out.push_back(e.name);
        }
    }
    return out;
}

const BundleIndexEntry* AssetBundle::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &entries_[it->second];
}

// Reads from the stream on each call without caching, and works only until Unload releases the
// stream.
std::vector<std::uint8_t> AssetBundle::ReadAssetBytes(const std::string& name) {
    if (!stream_) {
        throw BundleError("bundle is unloaded; cannot read \"" + name + "\"");
    }
    const BundleIndexEntry* e = Find(name);
    if (!e) {
        throw BundleError("no asset \"" + name + "\" in the bundle");
    }
    std::vector<std::uint8_t> bytes(e->size);
    try {
        stream_->ReadExactAt(dataStart_ + e->offset, bytes.data(), bytes.size());
    } catch (const StreamError& ex) {
        throw BundleError("asset \"" + name + "\": " + ex.what());
    }
    // The index checksum does not cover asset data, so damage there first shows up here, when the
    // asset is read.
    if (Crc32(0, bytes.data(), bytes.size()) != e->crc) {
        throw BundleError("asset \"" + name + "\" is damaged (checksum)");
    }
    return bytes;
}

// Returns null only for a name that is not in the index; unreadable or damaged content throws. The
// index outlives Unload, so afterwards a known name throws from ReadAssetBytes while an unknown
// one still gives null.
std::shared_ptr<Asset> AssetBundle::LoadAsset(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) {
        return it->second;
    }
    const BundleIndexEntry* e = Find(name);
    if (!e) {
        return nullptr;
    }
    AssetKind kind = e->kind;
    auto bytes = ReadAssetBytes(name);
    std::shared_ptr<Asset> asset;
    // Turns JSON errors into BundleError, so callers handle one exception type for bad content.
    auto parseJson = [&]() {
        try {
            return nlohmann::json::parse(bytes.begin(), bytes.end());
        } catch (const nlohmann::json::exception& ex) {
            throw BundleError(std::string(AssetKindName(kind)) + " \"" + name +
                              "\" is not JSON: " + ex.what());
        }
    };
    switch (kind) {
        case AssetKind::Table:
        case AssetKind::Text:
            asset = std::make_shared<TextAsset>(kind, name, std::string(bytes.begin(), bytes.end()));
            break;
        case AssetKind::Sprite:
            asset = std::make_shared<SpriteAsset>(name, std::move(bytes));
            break;
        case AssetKind::Audio:
            asset = std::make_shared<AudioAsset>(name, std::move(bytes));
            break;
        case AssetKind::Scene:
            asset = std::make_shared<SceneAsset>(name, parseJson());
            break;
        case AssetKind::Template:
            asset = std::make_shared<TemplateAsset>(name, parseJson());
            break;
    }
    // Reached only when construction succeeded, so a failed load leaves nothing cached and the
    // next call tries again.
    loaded_.emplace(name, asset);
    return asset;
}

// Marking only sets a flag; assets held elsewhere stay in memory through their shared pointers.
// Since loaded_ is cleared either way, assets released with `false` cannot be marked by a later
// call with `true`.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) {
        for (auto& [name, asset] : loaded_) {
            asset->MarkDestroyed();
        }
    }
    loaded_.clear();
    stream_.reset();
}

AssetBundleLoadRequest::AssetBundleLoadRequest(std::unique_ptr<ByteStream> stream)
    : stream_(std::move(stream)) {
    if (!stream_) {
        Fail("no stream to load a bundle from");
    }
}

void AssetBundleLoadRequest::Fail(const std::string& message) {
    error_ = message;
    done_ = true;
    stream_.reset();
}

// The first call reads the header, and each later one reads at most kSliceBytes of index. The call
// that finishes the index also builds the bundle, so an index of two and a half slices takes four
// calls.
void AssetBundleLoadRequest::Step() {
    if (done_) {
        return;
    }
    try {
        if (!headerRead_) {
            if (stream_->Length() < bundle_format::kHeaderSize) {
                throw BundleError("file of " + std::to_string(stream_->Length()) +
                                  " bytes is too short for a content bundle");
            }
            header_.resize(bundle_format::kHeaderSize);
            stream_->ReadExactAt(0, header_.data(), header_.size());
            Header h = ParseHeader(header_.data(), stream_->Length());
            // ParseHeader has already held indexSize to the stream's length, so a bad size cannot
            // cause an allocation larger than the file.
            index_.resize(h.indexSize);
            headerRead_ = true;
            return;
        }
        if (indexRead_ < index_.size()) {
            std::size_t n = std::min(kSliceBytes, index_.size() - indexRead_);
            stream_->ReadExactAt(bundle_format::kHeaderSize + indexRead_, index_.data() + indexRead_, n);
            indexRead_ += n;
            if (indexRead_ < index_.size()) {
                return;
            }
        }
        // Only the raw header bytes are kept between steps, so they are parsed again here. This
        // must come before stream_ is moved into the bundle, because it asks for the length.
        Header h = ParseHeader(header_.data(), stream_->Length());
        auto entries = ParseIndex(index_, h);
        bundle_.reset(new AssetBundle(std::move(stream_), bundle_format::kHeaderSize + h.indexSize,
                                      std::move(entries)));
        // Set only once bundle_ exists; done without a bundle therefore means failure, which
        // LoadFromStream relies on.
        done_ = true;
    } catch (const std::exception& ex) {
        Fail(ex.what());
    }
}

float AssetBundleLoadRequest::Progress() const {
    if (done_) {
        return 1.0f;
    }
    if (!headerRead_) {
        return 0.0f;
    }
    std::size_t total = bundle_format::kHeaderSize + index_.size();
    // The header counts as read, and reading alone reaches at most 0.9; 1 is reported when done,
    // failure included. Half of an index as long as the header gives 0.9 * 1.5 / 2 = 0.675.
    return 0.9f * static_cast<float>(bundle_format::kHeaderSize + indexRead_) / static_cast<float>(total);
}

}  // namespace engine
