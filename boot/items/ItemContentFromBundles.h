// Points the item tables at the content bundles: table texts and icon sprites
// come through the bundle loader by asset key.
#pragma once

namespace game {

// Installs the bundle loader as the item tables' content source. Lookups made
// while no bundle loader exists find nothing.
void InstallItemContentFromBundles();

}  // namespace game
