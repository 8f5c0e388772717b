// Builds a content bundle file from named assets (used by the content packer
// and by tests that need bundles of their own).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/assets/BundleFormat.h"

namespace engine {

class BundleWriter {
public:
    // Assets keep the order in which they are added; the first one is the
    // bundle's main asset. Throws BundleError for an empty, over-long or
    // repeated name.
    void Add(AssetKind kind, const std::string& name, std::vector<std::uint8_t> data);
    void AddText(AssetKind kind, const std::string& name, const std::string& text);

    std::size_t Count() const { return assets_.size(); }
    std::vector<std::string> Names() const;

    // The complete file image.
    std::vector<std::uint8_t> Finish() const;

private:
    struct Pending {
        AssetKind kind;
        std::string name;
        std::vector<std::uint8_t> data;
    };
    std::vector<Pending> assets_;
    std::unordered_set<std::string> names_;
};

}  // namespace engine
