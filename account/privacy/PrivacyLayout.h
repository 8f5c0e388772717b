// Layout builder of the privacy consent panel: a dimmed full-screen canvas in
// front of the start screen holding the policy text and the Agree button.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Makes `root` the panel (UIPrivacyController on it), hidden until the
// patcher asks for consent, and installs the patcher's consent gate.
void BuildPrivacyPanel(engine::GameObject& root);

}  // namespace game
