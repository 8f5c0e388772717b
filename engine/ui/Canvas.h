// A screen-space canvas: the root of a UI tree, drawn over the world in pixels. Canvases draw in
// ascending sort order (ties: the one enabled first draws first), so higher orders are in front.
// A canvas below another canvas is an ordinary element unless it overrides sorting, in which case
// its subtree draws at its own sort order.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    RenderMode renderMode() const { return RenderMode::ScreenSpaceOverlay; }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }

    // Canvas scaler. ConstantPixelSize uses scaleFactor; ScaleWithScreenSize scales the reference
    // resolution to the screen, blending width and height matches in log space.
    ScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode m);
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);
    // The factor from canvas units to screen pixels now.
    float EffectiveScaleFactor() const;

    // No canvas above this one.
    bool isRootCanvas() const;
    // The top-most canvas of this tree.
    Canvas* rootCanvas();
    // Draws as a layer of its own (root canvases, and nested ones that override sorting).
    bool isLayer() const { return isRootCanvas() || overrideSorting_; }

    // Enabled canvases of the current engine on active objects that draw as layers, in drawing
    // order (back to front).
    static std::vector<Canvas*> Layers();
    // Brings every dirty layout up to date now (sizes read right after a change are then current).
    static void ForceUpdateCanvases();

    // A canvas always has a RectTransform (one is added when the object has none).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.f;
    Vector2 referenceResolution_{1920.f, 1080.f};
    float match_ = 0.f;
    std::uint64_t enableSerial_ = 0;
};

}  // namespace engine::ui
