// Keeps layouts current: anything that can move or resize laid-out children marks the layout
// dirty, and the event system and the draw list rebuild dirty layouts before they look at the
// screen. ForceRebuild lays out one subtree at once, for code that measures right after filling.
#pragma once

#include <cstdint>

namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
public:
    static void MarkDirty() { ++generation_; }
    static void MarkLayoutForRebuild(RectTransform&) { MarkDirty(); }
    // Lays out `root` and everything below it now: widths first (children before parents for
    // sizes, parents before children for placement), then heights.
    static void ForceRebuild(RectTransform& root);
    // Rebuilds every layout of the active canvases when something changed since the last time.
    static void RebuildIfDirty();

private:
    static inline std::uint64_t generation_ = 1;
    static inline std::uint64_t builtGeneration_ = 0;
};

}  // namespace engine::ui
