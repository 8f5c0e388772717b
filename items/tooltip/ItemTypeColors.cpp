/*
 * Turns an item type number into a colour and a label; TypeName and Name both take their colour
 * from Of, so an item's type line and its name match.
 */
#include "items/tooltip/ItemTypeColors.h"

#include "core/ui/UIExtensions.h"

namespace game {

// The four named colours are read from changeable static members on each call, so a new value
// applies to text made afterwards.
engine::Color ItemTypeColors::Of(std::int32_t itemType) {
    switch (itemType) {
        case 1:
            return {0.f, 0.f, 1.f, 1.f};
        case 2:
            return engine::Color::yellow();
        case 4:
            return Unique;
        case 5:
            return Normal;
        case 11:
            return RebirthNormal;
        case 12:
            return RebirthUnique;
        default:
            return engine::Color::white();
    }
}

// Type 0 has a label but no colour case, so Of gives it white. Unknown types return before
// Colorize, which therefore never receives the null name.
std::string ItemTypeColors::TypeName(std::int32_t itemType) {
    const char* name = nullptr;
    switch (itemType) {
        case 0:
            name = "Regular Item";
            break;
        case 1:
            name = "Magic Item";
            break;
        case 2:
            name = "Rare Item";
            break;
        case 4:
            name = "Unique Item";
            break;
        case 5:
            name = "Upgrade Item";
            break;
        case 11:
            name = "Renew Item";
            break;
        case 12:
            name = "Renew Unique Item";
            break;
        default:
            return "-";
    }
    return UIExtensions::Colorize(name, Of(itemType));
}

std::string ItemTypeColors::Name(std::int32_t itemType, const std::string& name) {
    return UIExtensions::Colorize(name, Of(itemType));
}

}  // namespace game
