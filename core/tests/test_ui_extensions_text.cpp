/*
 * Checks the UIExtensions helpers that build or repair text and those that hide, shrink or destroy
 * scene objects. The text tests are tables of inputs with exact outputs, so even a change of tag
 * order fails them. The object tests each create an Engine and move time on with Step, because
 * destruction and tweens need the engine to advance. Handles tell whether an object still exists,
 * which a raw pointer could not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/UIExtensions.h"

namespace game {
namespace {

// Gives the exact markup expected for one address, which appears twice: as the link target and as
// the visible text. The closing tags mirror the opening ones in reverse order.
std::string Linked(const std::string& address) {
    return "<link=" + address + "><i><u><color=#FF5566><size=24>" + address +
           "</size></color></u></i></link>";
}

TEST(UIExtensionsText, Colorize) {
    // Each channel from 0 to 1 becomes two upper case hex digits, alpha included, so {1, 0, 0, 1}
    // gives FF0000FF. A colour given as a string is used as it stands, without added alpha.
    EXPECT_EQ(UIExtensions::Colorize("Hi", engine::Color{1, 0, 0, 1}), "<color=#FF0000FF>Hi</color>");
    EXPECT_EQ(UIExtensions::Colorize("", engine::Color{0, 0, 0, 0}), "<color=#00000000></color>");
    EXPECT_EQ(UIExtensions::Colorize("x", "12ab34"), "<color=#12ab34>x</color>");
}

TEST(UIExtensionsText, LinkifyUrl) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // An address ends at a space, a quote or a '<', and text without an address comes back
    // unchanged.
    const std::vector<Case> cases = {
        {"no address here", "no address here"},
        {"", ""},
        {"see http://a.example/x now", "see " + Linked("http://a.example/x") + " now"},
        {"https://b.example", Linked("https://b.example")},
        {"<color=#FFFFFF>go https://c.example/p</color>",
         "<color=#FFFFFF>go " + Linked("https://c.example/p") + "</color>"},
        // http:// is looked for first, so it wins over an earlier https:// address.
        {"https://s.example and http://p.example", "https://s.example and " + Linked("http://p.example")},
        // Every occurrence of the first address is replaced.
        {"http://d.example http://d.example", Linked("http://d.example") + " " + Linked("http://d.example")},
        // Markup right behind an address is not part of it.
        {"http://e.example<b>bold</b>", Linked("http://e.example") + "<b>bold</b>"},
        {"go http://f.example\"><size=99>x", "go " + Linked("http://f.example") + "\"><size=99>x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIExtensions::LinkifyUrl(c.text), c.expected) << c.text;
}

TEST(UIExtensionsText, ToUtf8KeepsValidTextAndRepairsBrokenBytes) {
    struct Case {
        std::string in;
        std::string out;
    };
    // UTF-8 form of U+FFFD, the replacement character. The surrogate and the value above U+10FFFF
    // each collapse into one mark, while the two overlong bytes give one mark apiece.
    const std::string bad = "\xEF\xBF\xBD";
    // Some literals are split because a hex escape swallows every hex digit after it: "\xA7e"
    // would be read as one escape. The last row passes a length of 3, as the string would
    // otherwise end at its embedded zero.
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"T\xC3\xBCrk\xC3\xA7"
         "e \xE2\x82\xAC \xF0\x9F\x98\x80",
         "T\xC3\xBCrk\xC3\xA7"
         "e \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\xFF"
         "b",
         "a" + bad + "b"},
        {"\xC3", bad},            // truncated
        {"\xC0\xAF", bad + bad},  // overlong
        {"\xED\xA0\x80", bad},    // surrogate
        {"\xE2\x82"
         "x",
         bad + "x"},                // cut short by an ASCII byte
        {"\xF4\x90\x80\x80", bad},  // above U+10FFFF
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIExtensions::ToUtf8(c.in), c.out);
}

TEST(UIExtensionsObjects, SetVisibleAndDestroyAllAndClearSkipAbsentElements) {
    engine::Engine engine;
    auto* a = engine::GameObject::Create("a");
    auto* b = engine::GameObject::Create("b");
    struct Marker : engine::Component {};
    auto* marker = b->AddComponent<Marker>();

    UIExtensions::SetVisible(static_cast<engine::GameObject*>(nullptr), true);
    // Given a component, the helper hides the object that carries it, hence the check on b.
    UIExtensions::SetVisible(marker, false);
    EXPECT_FALSE(b->activeSelf());
    std::vector<engine::GameObject*> objects{a, nullptr, b};
    UIExtensions::SetVisibleAll(objects, false);
    EXPECT_FALSE(a->activeSelf());
    UIExtensions::SetVisibleAll(objects, true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());

    engine::Handle<engine::GameObject> ha(a), hb(b);
    // Destroying by way of the marker takes its whole object along, which is why `hb` is empty
    // after the step.
    std::vector<engine::Component*> components{marker, nullptr};
    std::vector<engine::GameObject*> others{a};
    UIExtensions::DestroyAllAndClear(components);
    UIExtensions::DestroyAllAndClear(others);
    // The lists are emptied at once, although the objects live on until the frame ends.
    EXPECT_TRUE(components.empty());
    EXPECT_TRUE(others.empty());
    EXPECT_TRUE(ha) << "destruction waits for the end of the frame";
    engine.Step(0.1f);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
}

TEST(UIExtensionsObjects, ScaleOutAndDestroyShrinksThenDestroys) {
    engine::Engine engine;
    auto* object = engine::GameObject::Create("panel");
    engine::GameObject::Create("child", object);
    object->transform().SetLocalScale({2, 2, 2});
    engine::Handle<engine::GameObject> handle(object);
    UIExtensions::ScaleOutAndDestroy(object, 0.25f, engine::Ease::Linear);
    // Half of the 0.25 seconds has passed, so with linear easing the scale is halfway from 2 to 0,
    // which is 1.
    engine.Step(0.125f);
    ASSERT_TRUE(handle);
    EXPECT_NEAR(object->transform().localScale().x, 1.0f, 1e-4f);
    engine.Step(0.125f);
    // The two steps above add up to exactly 0.25; this short one gives the destruction time to
    // take effect.
    engine.Step(0.01f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(UIExtensions::ScaleOutAndDestroy(static_cast<engine::GameObject*>(nullptr), 0.25f,
                                                  engine::Ease::InBack));
}

TEST(UIExtensionsObjects, ScaleOutOfAnObjectDestroyedMeanwhileIsHarmless) {
    engine::Engine engine;
    auto* object = engine::GameObject::Create("panel");
    UIExtensions::ScaleOutAndDestroy(object, 0.25f, engine::Ease::InBack);
    // The object dies while its tween is still pending. The steps total 0.6 seconds, well past the
    // 0.25 second duration, and no tween may remain.
    engine::Destroy(object);
    engine.Step(0.1f);
    engine.Step(0.5f);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace game
