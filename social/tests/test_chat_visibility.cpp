// Hiding the two bars and resizing the chat, with the choices kept on the
// device.
#include "core/prefs/LocalPrefs.h"
#include "engine/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/PointerEventData.h"
#include "social/chat/UIChatInfoVisibleController.h"
#include "social/chat/UIChatResize.h"
#include "social/tests/ChatFixture.h"

namespace game::testing {
namespace {

// Drives the chat's show and hide buttons and its resize handle through activation, clicks and
// drags, then compares the objects with the stored settings. Stored choices take effect when an
// object becomes active, so the tests write the settings first and then switch the object on. The
// keys are spelled out here and must match those the controllers use.
class ChatVisibilityTest : public ChatTest {
protected:
    UIChatInfoVisibleController* MakeButtons() {
        engine::GameObject* root = engine::GameObject::Create("Visible", canvas);
        // Kept inactive while the fields are filled, because activation applies the stored choices
        // to these buttons and bars; the caller switches it on when the settings are ready.
        root->SetActive(false);
        auto* visible = root->AddComponent<UIChatInfoVisibleController>();
        auto button = [root](const char* name) {
            return engine::GameObject::Create(name, root)->AddComponent<engine::ui::Button>();
        };
        visible->_btnShowChat = button("show chat");
        visible->_btnHideChat = button("hide chat");
        visible->_btnShowInfo = button("show info");
        visible->_btnHideInfo = button("hide info");
        visible->_chatBar = &chat->gameObject();
        visible->_infoBar = &info->gameObject();
        return visible;
    }
    static bool Shown(const engine::Component* c) { return c->gameObject().activeSelf(); }
};

TEST_F(ChatVisibilityTest, StoredChoicesApplyWhenShownAndButtonsStoreThem) {
    engine::Settings::Default().SetInt("ChatVisible", 0);
    UIChatInfoVisibleController* visible = MakeButtons();
    visible->gameObject().SetActive(true);
    EXPECT_FALSE(Shown(chat));
    EXPECT_TRUE(Shown(visible->_btnShowChat.get()));
    EXPECT_FALSE(Shown(visible->_btnHideChat.get()));
    EXPECT_TRUE(Shown(info)) << "a missing key reads as shown";
    EXPECT_FALSE(Shown(visible->_btnShowInfo.get()));

    visible->_btnShowChat->onClick.Invoke();
    visible->_btnHideInfo->onClick.Invoke();
    EXPECT_TRUE(Shown(chat));
    EXPECT_FALSE(Shown(info));
    EXPECT_EQ(LocalPrefs::GetInt("ChatVisible", -1), 1);
    EXPECT_EQ(LocalPrefs::GetInt("InfoVisible", -1), 0);

    engine::Settings::Default().SetInt("InfoVisible", 7);
    // Switching off and on makes the controller apply the stored 7, which no button could have
    // written.
    visible->gameObject().SetActive(false);
    visible->gameObject().SetActive(true);
    EXPECT_FALSE(Shown(info)) << "any value but 1 hides the bar";
}

TEST_F(ChatVisibilityTest, TheHandleKeepsTheSizeWithinItsBoundsAndStoresItAtTheEndOfADrag) {
    auto* resize = chat->gameObject().GetComponentInChildren<UIChatResize>(true);
    ASSERT_NE(resize, nullptr);
    engine::ui::RectTransform* panel = resize->_sizeRectTransform.get();
    // The storage keys start with the panel object's name, so renaming that object loses the
    // stored size.
    const std::string name = panel->gameObject().name();
    // The bounds are set before the handle is switched on again, since that is when the stored
    // size is brought within them.
    resize->_minSize = {400.f, 200.f};
    resize->_maxSize = {900.f, 500.f};

    // A stored width below the minimum is raised and written back when the handle shows.
    engine::Settings::Default().SetFloat(name + "_ReSize_X", 100.f);
    engine::Settings::Default().SetFloat(name + "_ReSize_Y", 300.f);
    resize->gameObject().SetActive(false);
    resize->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(panel->rect().width, 400.f);
    EXPECT_FLOAT_EQ(panel->rect().height, 300.f);
    EXPECT_FLOAT_EQ(engine::Settings::Default().GetFloat(name + "_ReSize_X"), 400.f);

    engine::ui::PointerEventData drag;
    // From 400 by 300, the drag asks for 1100 by 350. Each axis is limited by itself, so the width
    // stops at 900 while the height takes the full 50.
    drag.delta = {700.f, 50.f};
    resize->OnDrag(drag);
    EXPECT_FLOAT_EQ(panel->rect().width, 900.f) << "stops at the maximum";
    EXPECT_FLOAT_EQ(panel->rect().height, 350.f) << "the other axis still follows";
    EXPECT_FLOAT_EQ(engine::Settings::Default().GetFloat(name + "_ReSize_X"), 400.f)
        << "stored only at the end";
    resize->OnEndDrag(drag);
    EXPECT_FLOAT_EQ(engine::Settings::Default().GetFloat(name + "_ReSize_X"), 900.f);
    EXPECT_FLOAT_EQ(engine::Settings::Default().GetFloat(name + "_ReSize_Y"), 350.f);
}

}  // namespace
}  // namespace game::testing
