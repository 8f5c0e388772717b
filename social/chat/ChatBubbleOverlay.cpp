/*
 * Keeps a fixed pool of text bubbles and hands them out anew each frame to the units that are
 * speaking. BuildChatBubbleOverlay creates the pool hidden; LateUpdate then walks the player and
 * the other units, and Place fits one bubble to one unit or refuses. No bubble belongs to a unit
 * between frames: the assignment follows the order of the walk.
 */
#include "social/chat/ChatBubbleOverlay.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "social/chat/ChatLayouts.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace game {

namespace {

constexpr float kHeadHeight = 2.5f;

// Prefers the unit's name plate point; without one it takes a point 2.5 units above the unit's
// origin.
engine::Vector3 HeadOf(const UnitBase& unit) {
    if (engine::GameObject* point = unit.NamePlateTransform()) {
        return point->transform().position();
    }
    return unit.gameObject().transform().position() + engine::Vector3{0.f, kHeadHeight, 0.f};
}

}  // namespace

bool ChatBubbleOverlay::Place(const UnitBase& unit, const Bubble& bubble) const {
    engine::ui::Text* text = bubble.text.get();
    engine::GameObject* root = bubble.root.get();
    if (text == nullptr || root == nullptr) {
        return false;
    }
    if (!unit.NamePlateBehaviour.ChatMessageShown() || !unit.gameObject().activeInHierarchy()) {
        return false;
    }
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return false;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(HeadOf(unit));
    // A point behind the camera still projects to some x and y, so without this check its bubble
    // could appear on screen.
    if (screen.z <= 0.f) {
        return false;
    }
    // The text has to be in place before its width is measured below.
    if (text->text() != unit.NamePlateBehaviour.chatMessage) {
        text->SetText(unit.NamePlateBehaviour.chatMessage);
    }
    auto* rect = engine::ui::RectTransform::Of(*root);
    rect->SetSizeDelta({text->preferredWidth() + 16.f, 30.f});
    rect->SetPosition({screen.x, screen.y + kRaise, 0.f});
    return true;
}

void ChatBubbleOverlay::LateUpdate() {
    std::size_t used = 0;
    // A refused unit doesn't use up a bubble. Once all 12 are taken, further speakers go without
    // one.
    auto show = [&](const UnitBase* unit) {
        if (unit != nullptr && used < bubbles.size() && Place(*unit, bubbles[used])) {
            bubbles[used].root->SetActive(true);
            ++used;
        }
    };
    // The player goes first, so a crowd can't take the last bubble.
    show(MainPlayer::Instance());
    if (UnitController* units = UnitController::instanceSafely()) {
        for (const auto& [id, unit] : units->Units()) {
            show(unit.get());
        }
    }
    // Bubbles past the used ones may still show a speaker from the frame before.
    for (std::size_t i = used; i < bubbles.size(); ++i) {
        if (engine::GameObject* root = bubbles[i].root.get(); root != nullptr && root->activeSelf()) {
            root->SetActive(false);
        }
    }
}

void BuildChatBubbleOverlay(engine::GameObject& root) {
    auto* overlay = root.AddComponent<ChatBubbleOverlay>();
    engine::ui::TextStyle style = chatlayout::LineStyle().Aligned(engine::ui::TextAnchor::MiddleCenter);
    style.raycastTarget = false;
    for (int i = 0; i < ChatBubbleOverlay::kBubbles; ++i) {
        engine::GameObject* bubble = engine::ui::MakeChild(root, "Bubble" + std::to_string(i), {200.f, 30.f});
        auto* rect = engine::ui::RectTransform::Of(*bubble);
        rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        // Raycasts are off for both backing and text, so the bubbles don't catch pointer input
        // meant for what lies below.
        engine::ui::AddImage(*bubble, chatlayout::kStrip)->SetRaycastTarget(false);
        engine::GameObject* label = engine::ui::MakeStretchedChild(*bubble, "Text");
        engine::ui::Text* text = engine::ui::AddText(*label, 19.f, style);
        text->SetHorizontalOverflow(engine::ui::Text::HorizontalOverflow::Overflow);
        bubble->SetActive(false);
        overlay->bubbles.push_back({bubble, text});
    }
}

}  // namespace game
