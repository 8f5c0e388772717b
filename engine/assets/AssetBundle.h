// A loaded content bundle: the index is read and checked at load, asset data is
// read from the bundle's stream on demand and checked against its CRC. The
// stream stays open until the bundle is unloaded.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/ByteStream.h"

namespace engine {

struct BundleIndexEntry {
    AssetKind kind;
    std::string name;
    std::uint64_t offset;  // from the start of the data section
    std::uint64_t size;
    std::uint32_t crc;
};

class AssetBundle {
public:
    // Reads and checks header and index. Throws BundleError for a damaged
    // bundle and StreamError when the stream fails.
    static std::shared_ptr<AssetBundle> LoadFromStream(std::unique_ptr<ByteStream> stream);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Asset names in bundle order; index 0 is the main asset.
    const std::vector<std::string>& GetAllAssetNames() const { return names_; }
    // Names of the scene assets, in bundle order.
    std::vector<std::string> GetAllScenePaths() const;
    const std::vector<BundleIndexEntry>& Entries() const { return entries_; }
    const BundleIndexEntry* Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return Find(name) != nullptr; }

    // The stored bytes of an asset, checked against its CRC. Throws BundleError
    // for an unknown name, a failed checksum or an unloaded bundle.
    std::vector<std::uint8_t> ReadAssetBytes(const std::string& name);

    // The asset as an object (the same object on every call until unloaded);
    // nullptr for an unknown name. Throws BundleError for damaged data.
    std::shared_ptr<Asset> LoadAsset(const std::string& name);
    template <typename T>
    std::shared_ptr<T> LoadAsset(const std::string& name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name));
    }
    // Every asset of type T, in bundle order.
    template <typename T>
    std::vector<std::shared_ptr<T>> LoadAllAssets() {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& n : names_) {
            if (auto a = std::dynamic_pointer_cast<T>(LoadAsset(n))) {
                out.push_back(std::move(a));
            }
        }
        return out;
    }

    // Closes the stream. With `unloadAllLoadedObjects` the assets handed out so
    // far are marked destroyed; without, they stay usable.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return stream_ == nullptr; }

private:
    friend class AssetBundleLoadRequest;
    AssetBundle(std::unique_ptr<ByteStream> stream, std::uint64_t dataStart,
                std::vector<BundleIndexEntry> entries);

    std::unique_ptr<ByteStream> stream_;
    std::uint64_t dataStart_;
    std::vector<BundleIndexEntry> entries_;
    std::vector<std::string> names_;
    std::map<std::string, std::size_t> byName_;
    std::map<std::string, std::shared_ptr<Asset>> loaded_;
};

// A bundle load spread over frames: each Step() reads a slice of the header and
// index, so a large index reports progress. Done with a bundle or an error.
class AssetBundleLoadRequest {
public:
    explicit AssetBundleLoadRequest(std::unique_ptr<ByteStream> stream);

    void Step();
    bool IsDone() const { return done_; }
    float Progress() const;
    // The bundle when done without error, else nullptr.
    std::shared_ptr<AssetBundle> Bundle() const { return bundle_; }
    const std::string& Error() const { return error_; }

    static constexpr std::size_t kSliceBytes = 64 * 1024;

private:
    void Fail(const std::string& message);

    std::unique_ptr<ByteStream> stream_;
    std::vector<std::uint8_t> header_;
    std::vector<std::uint8_t> index_;
    std::size_t indexRead_ = 0;
    bool headerRead_ = false;
    bool done_ = false;
    std::shared_ptr<AssetBundle> bundle_;
    std::string error_;
};

}  // namespace engine
