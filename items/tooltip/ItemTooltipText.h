// What the item tooltip says about an item to the player looking at it: the coloured name, the type
// line, the stat, requirement and set bonus lines in their order, the description with its class,
// weapon-type and grade lines, and the background picture's index. Kept apart from the widgets so
// every rule can be checked without a screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/items/ItemData.h"
#include "engine/Math.h"

namespace game {

// The local player as the tooltip judges the item for it.
struct TooltipViewer {
    std::string name;
    std::int32_t bClass = 0;
    std::int32_t level = 0;
    // Strength, health, dexterity, magic power, intelligence.
    std::array<std::int32_t, 5> stats{};
};

// The scene colours of the line groups.
struct TooltipColors {
    engine::Color stats{0.55f, 0.85f, 1.f, 1.f};
    engine::Color elementalDamages{1.f, 0.6f, 0.3f, 1.f};
    engine::Color resistAnti{0.6f, 1.f, 0.6f, 1.f};
};

struct TooltipLine {
    std::string text;
    engine::Color color = engine::Color::white();
};

struct ItemTooltipText {
    std::string name;
    std::string typeLine;
    std::vector<TooltipLine> lines;
    std::string description;
    std::int32_t backgroundIndex = 0;

    static ItemTooltipText Compose(const ItemData& item, const TooltipViewer& viewer,
                                   const TooltipColors& colors);

    static std::int32_t BackgroundIndex(const ItemData& item);
    static std::string ItemName(const ItemData& item, const std::string& viewerName);
    static bool CanClassUse(std::int32_t reqClass, const TooltipViewer& viewer);
    // 1-4 and the masters 6, 8, 10, 12; empty for anything else.
    static std::string GetClassName(std::int32_t bClass);
    // The expiry line's date: seconds since 1970 as "dd.MM.yy hh:mm" (hours on the 12-hour clock).
    static std::string ExpiryText(std::int32_t seconds);
};

}  // namespace game
