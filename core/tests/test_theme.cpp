/*
 * Checks the look of the user interface: readable text, pictures that draw the same each time, and
 * styles that match the installed theme. The contrast tests turn colours into luminance and
 * compare each text with its flat colour and, where a picture is named, with every pixel of that
 * picture's text area. The style tests show that controls use palette colours until a theme
 * component exists and its pictures afterwards. Replacing those pictures must reach controls
 * already on screen as well as styles requested later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/theme/ThemeArt.h"
#include "core/ui/theme/UITheme.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/controls/Button.h"

namespace {

using engine::Color;
using engine::GameObject;
namespace art = game::theme_art;
namespace theme = game::theme;

// Relative luminance of an sRGB colour, as the readability guidelines define it.
double Luminance(double r, double g, double b) {
    // Turns a stored channel value into linear light: a straight line near black and a power curve
    // above it. A channel of 0.5 becomes about 0.214. The weights below add up to 1, so white has
    // luminance 1.
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// Alpha plays no part, so the colour is measured as if it were opaque.
double Luminance(Color c) {
    return Luminance(c.r, c.g, c.b);
}

// Reads three bytes from the pointer, so it can be given the start of an RGBA pixel.
double Luminance(const std::uint8_t* rgb) {
    // Built once, on the first call. The contrast test calls this for each pixel, and the table
    // spares it three power functions every time.
    static const std::vector<double> linear = [] {
        std::vector<double> table(256);
        for (int i = 0; i < 256; ++i) {
            // With green and blue at zero the luminance is 0.2126 times the linear red, so
            // dividing by that weight leaves the linear value alone.
            table[i] = Luminance(i / 255.0, 0.0, 0.0) / 0.2126;
        }
        return table;
    }();
    return 0.2126 * linear[rgb[0]] + 0.7152 * linear[rgb[1]] + 0.0722 * linear[rgb[2]];
}

// The order of the arguments does not matter. The added 0.05 keeps black from dividing by zero:
// white on black gives 1.05 / 0.05 = 21.
double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The minimum ratio that the web accessibility guidelines ask of normal-sized text.
constexpr double kReadable = 4.5;

TEST(ThemeContrast, EveryTextKeepsItsContrastOnWhatItIsDrawnOn) {
    const auto pairs = theme::ContrastPairs();
    ASSERT_FALSE(pairs.empty());
    // Keeps each drawn picture, since several texts may sit on the same one.
    std::map<std::string, art::Picture> pictures;
    for (const theme::ContrastPair& pair : pairs) {
        SCOPED_TRACE(pair.what);
        const double ink = Luminance(pair.text);
        EXPECT_GE(Contrast(ink, Luminance(pair.flat)), kReadable) << "with the palette's colour";
        // An empty name means the text sits on a flat colour, which has just been checked.
        if (pair.picture.empty()) {
            continue;
        }
        auto drawn = pictures.find(pair.picture);
        if (drawn == pictures.end()) {
            drawn = pictures.emplace(pair.picture, art::Draw(pair.picture)).first;
        }
        const art::Picture& picture = drawn->second;
        // An unknown name draws an empty picture, so this must hold before pixels are indexed.
        ASSERT_FALSE(picture.rgba.empty()) << pair.picture;
        // The lowest contrast anywhere a text may sit on the picture.
        double worst = 1e9;
        // The text area is given as distances from the edges. With a width of 64 and a right inset
        // of 8 the columns end before 56. Fractions are cut off, which widens the checked area and
        // never narrows it.
        const int x0 = static_cast<int>(picture.textArea.left);
        const int x1 = picture.width - static_cast<int>(picture.textArea.right);
        const int y0 = static_cast<int>(picture.textArea.top);
        const int y1 = picture.height - static_cast<int>(picture.textArea.bottom);
        // An empty area would skip the loops, leave the worst value at its huge start and pass
        // unchecked.
        ASSERT_LT(x0, x1);
        ASSERT_LT(y0, y1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Rows follow one another with four bytes per pixel: at width 64, x 3 and y 2
                // start at byte (128 + 3) * 4 = 524.
                const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
                // Through a translucent pixel the background would show, and the contrast could
                // not be told from the picture alone.
                ASSERT_EQ(p[3], 255) << "a text area shows what is behind it at " << x << "," << y;
                worst = std::min(worst, Contrast(ink, Luminance(p)));
            }
        }
        EXPECT_GE(worst, kReadable) << "on " << pair.picture;
    }
}

TEST(ThemeContrast, TheMeasureFollowsTheGuidelines) {
    EXPECT_NEAR(Contrast(Luminance(Color::white()), Luminance(Color::black())), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(Luminance(Color::gray()), Luminance(Color::gray())), 1.0, 1e-9);
    // #767676 on white is the classic lightest grey that still reads.
    EXPECT_NEAR(Contrast(Luminance(Color::FromBytes(118, 118, 118)), 1.0), 4.54, 0.01);
}

TEST(ThemeArt, PicturesAreWholeAndTheSameEveryTime) {
    const auto first = art::DrawAll();
    const auto again = art::DrawAll();
    ASSERT_EQ(first.size(), again.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const art::Picture& p = first[i];
        SCOPED_TRACE(p.name);
        // Pictures are looked up by name, so two with the same name could not be told apart.
        EXPECT_TRUE(names.insert(p.name).second) << "named twice";
        ASSERT_GT(p.width, 0);
        ASSERT_GT(p.height, 0);
        EXPECT_EQ(p.rgba.size(), static_cast<std::size_t>(p.width) * p.height * 4);
        // The slices leave a middle to stretch.
        EXPECT_LT(p.border.horizontal(), static_cast<float>(p.width));
        EXPECT_LT(p.border.vertical(), static_cast<float>(p.height));
        EXPECT_EQ(p.rgba, again[i].rgba);
        // Drawing one picture alone must give the same bytes as drawing it among all the others,
        // so no state may leak from one to the next.
        EXPECT_EQ(art::Draw(p.name).rgba, p.rgba);
    }
    EXPECT_TRUE(art::Draw("NoSuchPicture").rgba.empty());
}

// The mean difference of two equally sized pictures, 0..255 per channel.
double MeanDifference(const art::Picture& a, const art::Picture& b) {
    double sum = 0.0;
    // Walks by the size of the first picture and indexes the second with it, so callers must make
    // sure the sizes match. Alpha counts like the colour channels.
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
    }
    // Two empty pictures would give 0 / 0, which is not a number and fails the greater-than check
    // of the caller.
    return sum / static_cast<double>(a.rgba.size());
}

TEST(ThemeArt, ButtonStatesLookApart) {
    // The refuse family shares the ordinary button's disabled picture, and tabs have no disabled
    // state.
    const std::vector<std::vector<const char*>> families = {
        {art::kButton, art::kButtonHover, art::kButtonPressed, art::kButtonDisabled},
        {art::kMain, art::kMainHover, art::kMainPressed, art::kMainDisabled},
        {art::kRefuse, art::kRefuseHover, art::kRefusePressed, art::kButtonDisabled},
        {art::kField, art::kFieldHover, art::kFieldFocus, art::kFieldDisabled},
        {art::kTab, art::kTabHover, art::kTabPressed},
    };
    for (const auto& family : families) {
        for (std::size_t i = 0; i < family.size(); ++i) {
            // Starting after i compares each pair once and never a picture with itself; four
            // states give six pairs.
            for (std::size_t j = i + 1; j < family.size(); ++j) {
                SCOPED_TRACE(std::string(family[i]) + " / " + family[j]);
                const art::Picture a = art::Draw(family[i]);
                const art::Picture b = art::Draw(family[j]);
                ASSERT_EQ(a.rgba.size(), b.rgba.size());
                EXPECT_GT(MeanDifference(a, b), 3.0);
            }
        }
    }
}

class ThemeStyles : public ::testing::Test {
protected:
    // Set for each test, as the screen size is static and may have been changed elsewhere.
    void SetUp() override { engine::ui::Screen::SetSize(1920.f, 1080.f); }

    // Adding the component is all it takes. The style functions get no theme passed in, so they
    // find the installed one themselves.
    game::UITheme* InstallTheme() { return GameObject::Create("Theme")->AddComponent<game::UITheme>(); }

    engine::Engine engine_;
};

TEST_F(ThemeStyles, WithoutThePicturesControlsUseThePalette) {
    // No theme is installed in this test, so the style has to come from the palette alone.
    const auto button = theme::Button(theme::Action::Main);
    EXPECT_EQ(button.sprite, nullptr);
    EXPECT_EQ(button.background, game::palette::kGoldFace);
    EXPECT_EQ(button.caption.color, game::palette::kInkOnGold);
    EXPECT_EQ(theme::Panel().background, game::palette::kPanel);
    EXPECT_EQ(theme::Field().states.selected, nullptr);
}

TEST_F(ThemeStyles, WithThePicturesEachStateHasItsOwn) {
    game::UITheme* theme = InstallTheme();
    struct Case {
        theme::Action action;
        const char* normal;
        const char* hover;
        const char* pressed;
        const char* disabled;
    };
    const Case cases[] = {
        {theme::Action::Normal, art::kButton, art::kButtonHover, art::kButtonPressed, art::kButtonDisabled},
        {theme::Action::Main, art::kMain, art::kMainHover, art::kMainPressed, art::kMainDisabled},
        {theme::Action::Refuse, art::kRefuse, art::kRefuseHover, art::kRefusePressed, art::kButtonDisabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normal);
        const auto style = theme::Button(c.action);
        // With a picture in place the palette colour gives way to white.
        EXPECT_EQ(style.background, Color::white());
        EXPECT_EQ(style.sprite, theme->Sprite(c.normal));
        EXPECT_EQ(style.states.highlighted, theme->Sprite(c.hover));
        EXPECT_EQ(style.states.pressed, theme->Sprite(c.pressed));
        EXPECT_EQ(style.states.disabled, theme->Sprite(c.disabled));
        // The comparison above would also hold if both sides were null, so the picture itself is
        // required here.
        ASSERT_NE(style.sprite, nullptr);
        EXPECT_GT(style.sprite->border().left, 0.f);
    }
    // A field shows its focus, not a press.
    const auto field = theme::Field();
    EXPECT_EQ(field.states.selected, theme->Sprite(art::kFieldFocus));
    EXPECT_EQ(field.states.pressed, nullptr);
    EXPECT_EQ(theme::Panel().titleBarSprite, theme->Sprite(art::kTitleBar));
}

TEST_F(ThemeStyles, PicturesFromTheContentReplaceTheOnesOnScreen) {
    game::UITheme* theme = InstallTheme();
    GameObject* canvas = GameObject::Create("Canvas");
    engine::ui::MakeCanvas(*canvas, 0);
    engine::ui::Button* button =
        engine::ui::MakeButton(*canvas, "Go", "Go", {200.f, 50.f}, {}, theme::Button());
    auto* face = button->gameObject().GetComponent<engine::ui::Image>();
    // Kept from before the replacement, to show that the button really started with the theme's
    // own picture.
    const auto builtIn = theme->Sprite(art::kButton);
    ASSERT_EQ(face->sprite(), builtIn);

    // Four by four pixels at four bytes each need 64 bytes. A border of 1 on each side leaves a 2
    // by 2 middle to stretch.
    auto solid = [](const char* name) {
        return engine::ui::Sprite::FromPixels(name, 4, 4, std::vector<std::uint8_t>(64, 200),
                                              engine::ui::RectOffset{1, 1, 1, 1});
    };
    game::UITheme::Sprites content = {{art::kButton, solid("content button")},
                                      {art::kButtonHover, solid("content hover")},
                                      {"NotAThemePicture", solid("stray")}};
    // Counts the pictures actually replaced: three are handed in, but the stray name belongs to no
    // theme picture, so the result is 2.
    EXPECT_EQ(theme->Replace(content), 2);
    // The button was built before the replacement and is not rebuilt, so its image and its state
    // pictures must be swapped in place.
    EXPECT_EQ(face->sprite(), content[art::kButton]);
    EXPECT_EQ(button->spriteState.highlighted, content[art::kButtonHover]);
    EXPECT_EQ(theme->Sprite("NotAThemePicture"), nullptr);
    // Screens built from now on take the content's pictures.
    EXPECT_EQ(theme::Button().sprite, content[art::kButton]);
    // The same pictures again change nothing.
    EXPECT_EQ(theme->Replace(content), 0);
}

}  // namespace
