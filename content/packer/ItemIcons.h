// Item icons drawn by code for the packed content: the family in the icon's name (sword, shield,
// bow, staff, helmet, boots, potion, scroll, ...) gives the shape, so a player tells the bag's
// items apart at a glance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace packer {

// The RGBA pixels of a size x size icon, or none when the name is of no known family.
std::optional<std::vector<std::uint8_t>> DrawItemIcon(const std::string& name, int size);

}  // namespace packer
