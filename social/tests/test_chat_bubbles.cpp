// The words of general chat above the speaker's head: shown at the head
// point on screen while the plate holds them, gone after two seconds or
// when the speaker is behind the camera.
#include "engine/world/Camera.h"
#include "social/chat/ChatBubbleOverlay.h"
#include "social/tests/ChatFixture.h"

namespace game::testing {
namespace {

// Places two speakers around a camera and checks which bubbles the overlay activates and where on
// screen it puts them. The words come in as chat lines; the overlay takes them from the speakers'
// name plates on an engine step, so a step must follow the lines before Shown is read.
class ChatBubbleTest : public ChatTest {
protected:
    // The base set-up runs first because it makes the game screen on which the overlay is built.
    void SetUp() override {
        ChatTest::SetUp();
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        eye->transform().SetPosition({0.f, 2.f, -10.f});
        overlay = Build<ChatBubbleOverlay>("Bubbles", &BuildChatBubbleOverlay);
    }
    // The pointers refer to the overlay's own list, so they are fetched again after time has
    // passed.
    std::vector<const ChatBubbleOverlay::Bubble*> Shown() const {
        std::vector<const ChatBubbleOverlay::Bubble*> out;
        for (const auto& bubble : overlay->bubbles) {
            if (bubble.root->activeSelf()) {
                out.push_back(&bubble);
            }
        }
        return out;
    }
    ChatBubbleOverlay* overlay = nullptr;
};

TEST_F(ChatBubbleTest, ASpeakerInViewGetsHisWordsAboveHisHeadForTwoSeconds) {
    PlayerBase* aria = AddPlayer(7, "Aria", 1);
    aria->gameObject().transform().SetPosition({0.f, 0.f, 0.f});
    PlayerBase* behind = AddPlayer(8, "Bert", 1);
    // The camera stands at z -10 and looks along +z, so z -20 lies behind it.
    behind->gameObject().transform().SetPosition({0.f, 0.f, -20.f});
    ChatLine(ChatNormalOpcodes::AllChat, "over here", "Aria", 7, 1);
    ChatLine(ChatNormalOpcodes::AllChat, "behind you", "Bert", 8, 1);
    engine.Step(0.02f);
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u) << "a speaker behind the camera shows nothing";
    EXPECT_EQ(engine::ui::StripRichText(shown[0]->text->text()), "Aria : over here");
    // Aria stands at the origin, so her head point is 2.5 above it. The bubble sits kRaise higher
    // on screen, within one pixel.
    const engine::Vector3 head = engine::Camera::main()->WorldToScreenPoint({0.f, 2.5f, 0.f});
    const engine::Vector3 at = engine::ui::RectTransform::Of(*shown[0]->root)->position();
    EXPECT_NEAR(at.x, head.x, 1.f);
    EXPECT_NEAR(at.y, head.y + ChatBubbleOverlay::kRaise, 1.f);
    Advance(2.1f);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace game::testing
