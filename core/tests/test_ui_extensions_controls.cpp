/*
 * Checks the UIExtensions helpers that act on live scene objects: buttons, clickable text links,
 * layout rebuilds and renderer materials. The fixture installs a recording browser before each
 * test and puts the earlier one back afterwards, so a clicked link ends up in a list the test can
 * read. Pointer events are built by hand and passed straight to the helper, while the layout tests
 * move time on with Frame().
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ui/UIExtensions.h"
#include "engine/tests/ui_fixture.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/world/Renderer.h"
#include "platform/Browser.h"

namespace game {
namespace {

using engine::ui::testing::UiTest;

class UIExtensionsControls : public UiTest {
protected:
    void SetUp() override {
        auto recorder = std::make_unique<platform::RecordingBrowser>();
        // The raw pointer has to be taken before the move, which leaves `recorder` empty. It stays
        // usable until TearDown swaps the recorder out again.
        browser = recorder.get();
        previous = platform::Browser::Install(std::move(recorder));
    }
    void TearDown() override { platform::Browser::Install(std::move(previous)); }

    platform::RecordingBrowser* browser = nullptr;
    std::unique_ptr<platform::IBrowser> previous;
};

TEST_F(UIExtensionsControls, SetInteractableAllSkipsAbsentControls) {
    auto* canvas = MakeCanvas();
    auto* a = MakeButton(canvas, "a", {0, 0, 10, 10});
    auto* b = MakeButton(canvas, "b", {20, 0, 10, 10});
    // The null sits between two real buttons, so a loop that stopped at it would leave b
    // interactable.
    std::vector<engine::ui::Selectable*> controls{a, nullptr, b};
    UIExtensions::SetInteractableAll(controls, false);
    EXPECT_FALSE(a->interactable());
    EXPECT_FALSE(b->interactable());
    std::vector<engine::Handle<engine::ui::Button>> handles{a, b};
    UIExtensions::SetInteractableAll(handles, true);
    EXPECT_TRUE(a->interactable());
    EXPECT_TRUE(b->interactable());
}

TEST_F(UIExtensionsControls, OpenClickedLinkOpensOnlyWebLinksUnderThePointer) {
    auto* canvas = MakeCanvas();
    auto* text =
        MakeLabel(canvas, "Chat", {100, 100, 600, 50},
                  "a <link=https://wiki.example/a>wiki</link> b <link=javascript:alert(1)>bad</link>");
    text->SetFontSize(20);  // 10 pixels per character, line from y 126 to 150
    struct Probe {
        float x;
        bool opens;
    };
    // Text starts at x 100, so "a " covers 100 to 120, "wiki" 120 to 160, " b " 160 to 190 and
    // "bad" 190 to 220. Thus 135 hits the web link, 105 and 175 hit plain text, and 195 hits the
    // javascript link, which must be refused.
    const Probe probes[] = {{105, false}, {135, true}, {175, false}, {195, false}};
    for (const auto& probe : probes) {
        engine::ui::PointerEventData event;
        event.position = {probe.x, 140};
        browser->Clear();
        UIExtensions::OpenClickedLink(text, event);
        EXPECT_EQ(browser->Opened().size(), probe.opens ? 1u : 0u) << probe.x;
    }
    engine::ui::PointerEventData onLink;
    onLink.position = {135, 140};
    browser->Clear();
    UIExtensions::OpenClickedLink(text, onLink);
    // Stops the test here when nothing was opened, because the next line reads element 0.
    ASSERT_EQ(browser->Opened().size(), 1u);
    EXPECT_EQ(browser->Opened()[0], "https://wiki.example/a");
    UIExtensions::OpenClickedLink(nullptr, onLink);
}

TEST_F(UIExtensionsControls, LinkifiedChatAddressOpensThroughTheBrowserLayer) {
    auto* canvas = MakeCanvas();
    auto* text =
        MakeLabel(canvas, "Chat", {0, 100, 790, 50}, UIExtensions::LinkifyUrl("go http://x.example now"));
    text->SetFontSize(20);
    bool opened = false;
    // The linkified text carries its own size tag, so the link's place is not worked out by hand.
    // The pointer sweeps along the line in steps of 5 pixels until something opens.
    for (float x = 0; x < 790 && !opened; x += 5) {
        engine::ui::PointerEventData event;
        event.position = {x, 140};
        UIExtensions::OpenClickedLink(text, event);
        opened = !browser->Opened().empty();
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(browser->Opened()[0], "http://x.example");
}

TEST_F(UIExtensionsControls, RebuildLayoutLaysOutNowAndCallsBackAfterOneFrame) {
    auto* canvas = MakeCanvas();
    auto* list = MakeRect(canvas, "List", {0, 0, 100, 300});
    list->gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    auto* first = MakeRect(&list->gameObject(), "first", {0, 0, 100, 40});
    auto* second = MakeRect(&list->gameObject(), "second", {0, 0, 100, 40});
    // Both children start at the same spot, so a difference after the call can only come from the
    // layout pass.
    ASSERT_EQ(first->anchoredPosition(), second->anchoredPosition());

    int calls = 0;
    UIExtensions::RebuildLayout(list, [&] { ++calls; });
    EXPECT_NE(first->anchoredPosition(), second->anchoredPosition()) << "laid out at once";
    // The layout is immediate but the callback is deferred: no call yet, one after the next frame,
    // and still one after a second frame.
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(UIExtensionsControls, RebuildLayoutOfARectGoneByNextFrameDoesNothingLater) {
    auto* canvas = MakeCanvas();
    auto* list = MakeRect(canvas, "List", {0, 0, 100, 300});
    int calls = 0;
    // The cast selects the overload taking a Component; the null call further down selects the one
    // for RectTransform.
    UIExtensions::RebuildLayout(static_cast<engine::Component*>(list), [&] { ++calls; });
    // The rect goes away between the request and the frame in which the callback is due, so the
    // pending work must notice that its target is gone.
    engine.DestroyImmediate(&list->gameObject());
    Frame();
    Frame();
    EXPECT_EQ(calls, 0);
    UIExtensions::RebuildLayout(static_cast<engine::ui::RectTransform*>(nullptr), [&] { ++calls; });
    Frame();
    EXPECT_EQ(calls, 0);
}

TEST_F(UIExtensionsControls, DestroyMaterialsReachesInactiveRenderers) {
    auto* root = engine::GameObject::Create("model");
    auto* hidden = engine::GameObject::Create("hidden", root);
    hidden->SetActive(false);
    auto* a = root->AddComponent<engine::MeshRenderer>();
    auto* b = hidden->AddComponent<engine::MeshRenderer>();
    a->material();
    b->SetMaterials({std::make_shared<engine::Material>(), std::make_shared<engine::Material>()});
    // Watches a material without owning it. Once it has expired no owner is left, which an empty
    // material list alone would not prove.
    std::weak_ptr<engine::Material> watched = b->materials()[1];
    UIExtensions::DestroyMaterials(root);
    EXPECT_TRUE(a->materials().empty());
    EXPECT_TRUE(b->materials().empty());
    EXPECT_TRUE(watched.expired());
    UIExtensions::DestroyMaterials(nullptr);
}

}  // namespace
}  // namespace game
