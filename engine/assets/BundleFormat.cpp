/*
 * Checks a raw kind byte against the known range and maps a kind to a lowercase name, falling back
 * to "unknown".
 */
#include "engine/assets/BundleFormat.h"

namespace engine {

// The bounds mirror AssetKind, Table = 1 to Template = 6; a kind added there needs this range
// widened too.
bool IsKnownAssetKind(std::uint8_t kind) {
    return kind >= 1 && kind <= 6;
}

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Table:
            return "table";
        case AssetKind::Text:
            return "text";
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::Audio:
            return "audio";
        case AssetKind::Scene:
            return "scene";
        case AssetKind::Template:
            return "template";
    }
    return "unknown";
}

}  // namespace engine
