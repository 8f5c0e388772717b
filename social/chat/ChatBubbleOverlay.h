// The words of general chat above the speakers' heads, drawn on the game
// screen at each speaker's head point while its plate holds a bubble, until
// the name plates draw their own.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine::ui {
class Text;
}

namespace game {

class UnitBase;

class ChatBubbleOverlay : public engine::Component {
public:
    static constexpr int kBubbles = 12;
    // Above the head point, so the bubble sits over the name.
    static constexpr float kRaise = 34.0f;

    // Built by BuildChatBubbleOverlay: a backed text per bubble, hidden while unused.
    struct Bubble {
        engine::Handle<engine::GameObject> root;
        engine::Handle<engine::ui::Text> text;
    };
    std::vector<Bubble> bubbles;

    void LateUpdate() override;

private:
    // False when the unit is behind the camera or has nothing to say.
    bool Place(const UnitBase& unit, const Bubble& bubble) const;
};

// The overlay under `root`, a node that covers the screen.
void BuildChatBubbleOverlay(engine::GameObject& root);

}  // namespace game
