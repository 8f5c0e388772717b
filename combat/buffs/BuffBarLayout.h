// The buff bar's layout: a line of scroll buff icons above a line of the other buffs, each icon
// with its timer, time text, passive overlay, lengthened marker and cancel panel, all hidden
// until a buff takes them.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

constexpr int kScrollBuffIcons = 6;
constexpr int kOtherBuffIcons = 10;

// Builds the controller on `root` (whose RectTransform places the bar).
void BuildBuffBar(engine::GameObject& root);

}  // namespace game
