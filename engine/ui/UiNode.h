// The UI parts of one object (its rectangle, canvas, mask, groups, layout parts and what it
// draws), found once and kept beside the object until its components change, so that the tree
// walks of every frame do not search component lists.
#pragma once

#include <vector>

#include "engine/GameObject.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class IDrawable;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class RectTransform;

struct UiNode final : ComponentDigest {
    struct Drawable {
        const Component* component;
        const IDrawable* drawable;
    };

    UiNode();

    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    RectMask2D* mask = nullptr;
    LayoutElement* layoutElement = nullptr;
    std::vector<CanvasGroup*> groups;
    // In component order; a drawable says once whether it draws over the object's children.
    std::vector<Drawable> drawables;
    std::vector<Drawable> drawablesOverChildren;
    std::vector<Graphic*> graphics;
    std::vector<LayoutGroup*> layoutGroups;
    std::vector<ContentSizeFitter*> fitters;

    // The parts of `object`, found now if its components changed since the last look.
    static const UiNode& Of(const GameObject& object);
};

}  // namespace engine::ui
