/*
 * Exercises three smaller panels: a quantity prompt, an item list with a price, and an error line
 * that fades in and out. Each test builds its panel from the layout function through the engine's
 * templates and then works its fields and buttons directly. The quantity and item list panels are
 * reused through Show and hide themselves on a button click, while the error line is always driven
 * by time and needs engine steps. The shared fixture supplies the engine, the screen size and the
 * build helper.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/messagebox/MessageBoxLayouts.h"
#include "core/ui/messagebox/UIErrorMessages.h"
#include "core/ui/messagebox/UIItemListMessageBox.h"
#include "core/ui/messagebox/UIQuantityMessageBox.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "net/PacketErrors.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"

namespace {

using engine::GameObject;
using game::UIErrorMessages;
using game::UIItemListMessageBox;
using game::UIQuantityMessageBox;

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ui::Screen::SetSize(1920.f, 1080.f); }

    template <typename T>
    T* Build(void (*builder)(GameObject&)) {
        // The panel is built without a parent. A null root is passed on as a null component, so a
        // failed build shows up as a test failure here and not as a crash in this helper.
        GameObject* root = engine::Templates::Instantiate(engine::TemplateBuilder(builder), nullptr, "Panel");
        T* component = root ? root->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr);
        return component;
    }

    void Run(float seconds, float frame = 0.05f) {
        for (float t = 0.f; t < seconds - 1e-4f; t += frame)
            engine_.Step(frame);
    }

    engine::Engine engine_;
};

// Quantity panel.

struct QuantityCase {
    const char* name;
    std::int32_t value, min, max;
    const char* typed;      // nullptr: only Show
    const char* shown;      // the field's text afterwards
    std::int32_t okPasses;  // what OK hands to the action
};

TEST_F(PanelTest, QuantityFieldIsFormattedAndClampedAsThePlayerTypes) {
    // Text that is no number or is too large gives the maximum, while a readable number is
    // clamped: 25 becomes 10 and -5 becomes 0. If the bounds are crossed the minimum wins: with 10
    // and 5, a typed 7 gives 10, as capping to 5 first and raising to 10 second would.
    const QuantityCase cases[] = {
        {"ShowFormats", 1500, 1, 1500, nullptr, "1,500", 1500},
        {"ShowClampsToTheBounds", 0, 1, 10, nullptr, "1", 1},
        {"AboveTheMaximum", 1, 1, 10, "25", "10", 10},
        {"LettersGiveTheMaximum", 1, 1, 10, "abc", "10", 10},
        {"GroupedDigitsStay", 0, 0, 100000, "1,500", "1,500", 1500},
        {"BelowTheMinimum", 5, 0, 10, "-5", "0", 0},
        {"CrossedBoundsTheMinimumWins", 0, 10, 5, "7", "10", 10},
        {"OverflowGivesTheMaximum", 0, 0, 2000000000, "99999999999", "2,000,000,000", 2000000000},
        {"EmptyGivesTheMaximum", 3, 0, 50, "", "50", 50},
    };
    for (const auto& c : cases) {
        // A new panel for each row keeps the bounds and the text of one row from leaking into the
        // next.
        auto* panel = Build<UIQuantityMessageBox>(&game::BuildQuantityMessageBox);
        // Collecting the values in a vector checks two things at once: that OK ran exactly once
        // and which number it passed.
        std::vector<std::int32_t> oks;
        panel->Show(
            "Enter Item Quantity", c.value, c.min, c.max, [&](std::int32_t v) { oks.push_back(v); }, nullptr);
        EXPECT_TRUE(panel->gameObject().activeSelf()) << c.name;
        EXPECT_EQ(panel->_txtMessage->text(), "Enter Item Quantity") << c.name;
        // A null typed skips the edit, so the row checks the text that Show itself put in the
        // field.
        if (c.typed != nullptr)
            panel->_inputField->SetText(c.typed);
        EXPECT_EQ(panel->_inputField->text(), c.shown) << c.name;
        panel->_btnOK->Click();
        ASSERT_EQ(oks.size(), 1u) << c.name;
        EXPECT_EQ(oks[0], c.okPasses) << c.name;
        EXPECT_FALSE(panel->gameObject().activeSelf()) << c.name;
    }
}

TEST_F(PanelTest, QuantityCancelRunsItsActionAndHides) {
    auto* panel = Build<UIQuantityMessageBox>(&game::BuildQuantityMessageBox);
    int oks = 0;
    int cancels = 0;
    panel->Show(
        "Enter Coin To Warehouse", 0, 0, 5000, [&](std::int32_t) { ++oks; }, [&] { ++cancels; });
    panel->_btnCancel->Click();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(oks, 0);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(PanelTest, QuantityBoundsOfALaterShowApply) {
    auto* panel = Build<UIQuantityMessageBox>(&game::BuildQuantityMessageBox);
    panel->Show("Enter Coin To Inventory", 0, 0, 100, nullptr, nullptr);
    panel->_inputField->SetText("80");
    EXPECT_EQ(panel->_inputField->text(), "80");
    // The panel is shown again without being closed. The same 80 that passed under a limit of 100
    // is now cut to 20, so typing must be checked against the bounds of the latest Show.
    panel->Show("Enter Coin To Inventory", 0, 0, 20, nullptr, nullptr);
    panel->_inputField->SetText("80");
    EXPECT_EQ(panel->_inputField->text(), "20");
    panel->_btnOK->Click();  // no OK action given: nothing but hiding
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

// Item list panel.

TEST_F(PanelTest, ItemListShowsNamesAndTheGroupedPrice) {
    auto* panel = Build<UIItemListMessageBox>(&game::BuildItemListMessageBox);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    bool hiddenWhenRun = false;
    int oks = 0;
    panel->Show("Bundle Buy", "Potion x10\nScroll x2", 1234567, [&] {
        ++oks;
        // The panel has to be hidden before the action runs. An action that shows the panel again
        // would otherwise see it hidden straight afterwards.
        hiddenWhenRun = !panel->gameObject().activeSelf();
    });
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->_txtTitle->text(), "Bundle Buy");
    EXPECT_EQ(panel->_txtItemNames->text(), "Potion x10\nScroll x2");
    EXPECT_EQ(panel->_txtPrice->text(), "1,234,567");
    panel->_btnOK->Click();
    EXPECT_EQ(oks, 1);
    EXPECT_TRUE(hiddenWhenRun);

    panel->Show("", "Potion", 900, [&] { ++oks; });
    EXPECT_EQ(panel->_txtPrice->text(), "900");
    // Cancel only hides the panel, so the OK count stays at 1 from the first purchase.
    panel->_btnCancel->Click();
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

// Error line.

class ErrorLineTest : public PanelTest {
protected:
    void SetUp() override {
        // The base sets the screen size, so it has to run before the line is built.
        PanelTest::SetUp();
        line = Build<UIErrorMessages>(&game::BuildErrorMessages);
    }
    float Alpha() const { return line->_canvasGroup->alpha(); }
    UIErrorMessages* line = nullptr;
};

TEST_F(ErrorLineTest, FadesInHoldsAndFadesOut) {
    EXPECT_EQ(Alpha(), 0.f);
    line->ShowMessages("Not enough coins");
    EXPECT_EQ(line->_txtErrorMessages->text(), "Not enough coins");
    EXPECT_EQ(Alpha(), 0.f);
    Run(0.25f);
    // Halfway through the half-second fade-in the wide tolerance accepts anything from 0.15 to
    // 0.85, which leaves the easing curve free.
    EXPECT_NEAR(Alpha(), 0.5f, 0.35f);
    EXPECT_GT(Alpha(), 0.f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    // This reaches 2.4 s, just short of the end of the hold at 2.5 s.
    Run(1.9f);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);  // held for two seconds
    // At 2.75 s the line must be fully gone, so the fade-out has at most a quarter of a second.
    Run(0.35f);
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
}

TEST_F(ErrorLineTest, ASecondMessageRestartsTheFadeAndCancelsTheFadeOut) {
    line->ShowMessages("first");
    Run(2.3f);  // in the hold; the first fade-out would start at 2.5 s
    ASSERT_FLOAT_EQ(Alpha(), 1.f);
    line->ShowMessages("second");
    // The alpha drops back to zero at once, even though the first message was fully visible.
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_EQ(line->_txtErrorMessages->text(), "second");
    // The first message's fade-out was due 0.2 s into this stretch. If it were still pending, it
    // would fight with the new fade-in.
    Run(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    Run(1.0f);  // well past the first message's fade-out
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    // The second message is now 2.85 s old, past its own hold and fade-out.
    Run(1.35f);
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
}

TEST_F(ErrorLineTest, ReadsTheTextOfOpcode85) {
    vnet::PacketWriter w(85);
    w.WriteString("You cannot trade here");
    auto bytes = w.ToArray();
    vnet::PacketReader reader(bytes, true);
    line->ReceivedErrorMessagesPackets(reader);
    EXPECT_EQ(line->_txtErrorMessages->text(), "You cannot trade here");

    // These two bytes are just the opcode, 85 with the low byte first, and no text follows.
    // Reading the text must throw before the label is touched, so the earlier message stays.
    std::vector<std::uint8_t> empty = {85, 0};
    vnet::PacketReader shortReader(empty, true);
    EXPECT_THROW(line->ReceivedErrorMessagesPackets(shortReader), vnet::ProtocolError);
    EXPECT_EQ(line->_txtErrorMessages->text(), "You cannot trade here");
}

}  // namespace
