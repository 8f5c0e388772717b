/*
 * Checks the presenter by drawing whole frames in software, saving them as PNG files and reading
 * single pixels back, and also drives the input translator and the audio mixer directly with
 * hand-made events. The fixture opens a hidden presenter, attaches it to an engine and makes a
 * canvas; a drawing test places objects on it, saves a frame and compares pixels through Png and
 * Near. The SDL environment variables must be set before the first presenter opens. Coordinates in
 * the drawing tests count from the bottom-left corner, while SDL's own events count from the top.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/presenter/SdlPresenter.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/Renderer.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ui::Rect;
using engine::ui::RectTransform;

// The tests' positions and expected pixels are written for this frame size, so changing it means
// working them out again.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Ints rather than bytes, so that failure messages print numbers instead of characters.
struct Rgba {
    int r, g, b, a;
};

// Reads a PNG back and answers pixels by UI coordinates (origin bottom-left).
class Png {
public:
    explicit Png(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded) {
            // Converted to one known layout, so At can read the bytes as red, green, blue, alpha
            // whatever format the file was loaded in. If loading fails, surface_ stays null and
            // ok() reports it.
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Png() {
        if (surface_)
            SDL_FreeSurface(surface_);
    }
    // Must be checked before width, height or At, which all go straight to the surface.
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgba At(int x, int uiY) const {
        // Picture rows run down from the top: in a 240-pixel frame, uiY 0 reads row 239. Both
        // coordinates must lie inside the picture.
        int y = surface_->h - 1 - uiY;
        // The pitch is the length of a row in bytes, which may be more than four times the width.
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// Each colour channel may differ by the tolerance, which absorbs rounding in blending and drawing.
// Alpha is not compared.
bool Near(Rgba p, Rgba want, int tolerance = 6) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
}

class OffscreenPresenter : public ::testing::Test {
protected:
    // Runs once, ahead of the first SetUp. The last argument of setenv replaces values already in
    // the environment, so the caller's settings cannot open a real window.
    static void SetUpTestSuite() {
        // Before SDL starts: no display and no sound card are needed.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Frames are drawn in software; keep the GL stack from being loaded at all.
        setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
    }

    void SetUp() override {
        PresenterOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.audio = false;
        // A colour that is neither black nor used by the tests' shapes, so an unpainted pixel can
        // be told from a painted one.
        options.background = Color::FromBytes(10, 20, 30);
        presenter = std::make_unique<SdlPresenter>(options);
        std::string error;
        ASSERT_TRUE(presenter->Open(&error)) << error;
        // The tests read one UI unit as one pixel, so a display scale other than 1 has to stop
        // them here.
        ASSERT_EQ(presenter->outputSize(), engine::Vector2(kWidth, kHeight));
        presenter->Attach(engine, events);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
    }

    void TearDown() override {
        // Goes first, while the engine and event system it was attached to still exist.
        presenter.reset();
        for (const auto& p : written) {
            std::error_code ec;
            // The error code overload does not throw, so a frame that was never written does not
            // disturb the clean-up.
            std::filesystem::remove(p, ec);
        }
    }

    // Anchors and pivot all sit at the lower-left corner, so for a direct child of the canvas the
    // rectangle's numbers are also the pixel coordinates to look up in the PNG.
    RectTransform* Place(GameObject* parent, const std::string& name, Rect r) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({r.width, r.height});
        rt->SetAnchoredPosition({r.x, r.y});
        return rt;
    }

    // Notes the path for TearDown to delete and returns the same path to the test.
    std::string FramePath(const std::string& name) {
        // Per process, so parallel test runs never share a file.
        written.push_back(
            (std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(getpid()) + ".png"))
                .string());
        return (std::filesystem::path(::testing::TempDir()) /
                (name + "-" + std::to_string(getpid()) + ".png"))
            .string();
    }

    // The order of these members matters: events is built from engine, and members are destroyed
    // in reverse, so the engine goes after everything that uses it.
    engine::Engine engine;
    engine::ui::EventSystem events{engine};
    std::unique_ptr<SdlPresenter> presenter;
    GameObject* canvas = nullptr;
    std::vector<std::string> written;
};

TEST_F(OffscreenPresenter, DrawsPanelButtonAndTextIntoAPng) {
    const Rgba panel{40, 60, 200, 255}, button{220, 40, 40, 255}, background{10, 20, 30, 255};
    Place(canvas, "Panel", {20, 20, 280, 200})
        ->gameObject()
        .AddComponent<engine::ui::Image>()
        ->SetColor(Color::FromBytes(40, 60, 200));
    // Placed after the panel, which it overlaps, and so expected on top of it.
    RectTransform* btn = Place(canvas, "Button", {40, 150, 120, 50});
    btn->gameObject().AddComponent<engine::ui::Image>()->SetColor(Color::FromBytes(220, 40, 40));
    btn->gameObject().AddComponent<engine::ui::Button>();
    RectTransform* line = Place(canvas, "Line", {40, 40, 240, 60});
    auto* text = line->gameObject().AddComponent<engine::ui::Text>();
    text->SetText("Hello World");
    text->SetFontSize(32);
    text->SetColor(Color::white());

    std::string path = FramePath("frame");
    std::string error;
    ASSERT_TRUE(presenter->SaveFramePng(path, &error)) << error;
    Png png(path);
    ASSERT_TRUE(png.ok());
    ASSERT_EQ(png.width(), kWidth);
    ASSERT_EQ(png.height(), kHeight);

    // The panel covers x 20 to 300 and y 20 to 220, so these two points lie just outside opposite
    // corners.
    EXPECT_TRUE(Near(png.At(5, 5), background));
    EXPECT_TRUE(Near(png.At(310, 230), background));
    EXPECT_TRUE(Near(png.At(250, 120), panel));
    EXPECT_TRUE(Near(png.At(25, 215), panel));
    // The middle of the button: 40 + 120 / 2 and 150 + 50 / 2.
    EXPECT_TRUE(Near(png.At(100, 175), button));
    // The text's rectangle holds glyph pixels and the panel between them.
    int light = 0, panelPixels = 0;
    for (int y = 40; y < 100; ++y) {
        for (int x = 40; x < 280; ++x) {
            Rgba p = png.At(x, y);
            // Each comparison adds 0 or 1, so this counts pixels that are bright in all three
            // channels; the panel's red and green are too low to qualify.
            light += p.r > 200 && p.g > 200 && p.b > 200;
            panelPixels += Near(p, panel);
        }
    }
    // Loose lower bounds out of 240 x 60 = 14400 pixels, so the exact glyph shapes of a font do
    // not decide the test.
    EXPECT_GT(light, 150);
    EXPECT_GT(panelPixels, 1000);
    // Nothing of the text leaks outside its rectangle's rows.
    for (int x = 40; x < 280; ++x) {
        // Row 110 lies between the top of the text at 100 and the bottom of the button at 150,
        // where only the panel should show.
        EXPECT_FALSE(png.At(x, 110).r > 200 && png.At(x, 110).g > 200) << x;
    }
}

TEST_F(OffscreenPresenter, DrawsSpritesFromPixelsAndPng) {
    // A 2 x 1 sprite: green on the left, yellow on the right.
    auto pixels = engine::ui::Sprite::FromPixels("pair", 2, 1, {0, 255, 0, 255, 255, 255, 0, 255});
    ASSERT_TRUE(pixels);
    // Drawn 100 wide, so each of the two source pixels covers about 50.
    Place(canvas, "Pair", {0, 0, 100, 40})->gameObject().AddComponent<engine::ui::Image>()->SetSprite(pixels);

    // The same picture as PNG bytes, decoded by the presenter.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    // In RGBA32 the bytes lie in memory as red, green, blue, alpha, so these four make an opaque
    // magenta pixel.
    static_cast<Uint8*>(s->pixels)[0] = 255;
    static_cast<Uint8*>(s->pixels)[1] = 0;
    static_cast<Uint8*>(s->pixels)[2] = 255;
    static_cast<Uint8*>(s->pixels)[3] = 255;
    // Ample room for a one-pixel PNG. The memory stream cannot grow, so the image has to fit, and
    // the buffer is trimmed afterwards.
    std::vector<std::uint8_t> bytes(4096);
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The final 0 leaves the stream open, since its position is needed next to learn how many
    // bytes were written.
    ASSERT_EQ(IMG_SavePNG_RW(s, rw, 0), 0);
    bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    auto png = engine::ui::Sprite::FromPng("magenta", bytes);
    ASSERT_TRUE(png);
    auto* pngImage = Place(canvas, "Png", {150, 0, 40, 40})->gameObject().AddComponent<engine::ui::Image>();
    pngImage->SetSprite(png);
    pngImage->SetColor(Color(1, 1, 1, 0.5f));  // half transparent over the background

    std::string path = FramePath("sprites");
    ASSERT_TRUE(presenter->SaveFramePng(path));
    Png frame(path);
    ASSERT_TRUE(frame.ok());
    // Both samples stay far from the join at x 50, where smoothing could mix green and yellow.
    EXPECT_TRUE(Near(frame.At(10, 20), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(frame.At(90, 20), {255, 255, 0, 255}))
        << frame.At(90, 20).r << "," << frame.At(90, 20).g << "," << frame.At(90, 20).b;
    // Half magenta over the background (10, 20, 30) gives 132, 10, 142. The wider tolerance allows
    // for rounding in the tint and again in the blend.
    EXPECT_TRUE(Near(frame.At(170, 20), {(255 + 10) / 2, 20 / 2, (255 + 30) / 2, 255}, 8));
}

// A framed picture: a 2-pixel red frame round a green middle, sliced along the frame.
engine::ui::SpritePtr FramedSprite() {
    constexpr int kSide = 8;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // True for the outer two pixels on each side of the 8 x 8 picture, which leaves a 4 x
            // 4 middle.
            const bool frame = x < 2 || y < 2 || x >= kSide - 2 || y >= kSide - 2;
            rgba.insert(rgba.end(), {std::uint8_t(frame ? 255 : 0), std::uint8_t(frame ? 0 : 255), 0, 255});
        }
    }
    // The four borders of 2 match the red frame exactly, so the slicing lines run where red meets
    // green.
    return engine::ui::Sprite::FromPixels("framed", kSide, kSide, std::move(rgba), {2, 2, 2, 2});
}

// Sliced pictures keep their frame's width however large they are drawn, and their nine cells meet
// without a seam even where a scale puts the cells' edges between pixels.
TEST_F(OffscreenPresenter, NineSlicedImagesKeepTheirFrameAndLeaveNoSeams) {
    const Rgba frame{255, 0, 0, 255}, middle{0, 255, 0, 255}, background{10, 20, 30, 255};
    auto* plain = Place(canvas, "Plain", {10, 10, 120, 60})->gameObject().AddComponent<engine::ui::Image>();
    plain->SetSprite(FramedSprite());
    plain->SetType(engine::ui::Image::Type::Sliced);
    // The fractional position here and the scale of 1.37 below are chosen so that cell edges miss
    // whole pixels; round numbers would hide a seam.
    RectTransform* scaled = Place(canvas, "Scaled", {160.3f, 20.6f, 90, 50});
    scaled->gameObject().transform().SetLocalScale({1.37f, 1.37f, 1.f});
    auto* pulsed = scaled->gameObject().AddComponent<engine::ui::Image>();
    pulsed->SetSprite(FramedSprite());
    pulsed->SetType(engine::ui::Image::Type::Sliced);

    std::string path = FramePath("sliced");
    std::string error;
    ASSERT_TRUE(presenter->SaveFramePng(path, &error)) << error;
    Png png(path);
    ASSERT_TRUE(png.ok());
    // Unscaled: two frame pixels on each side, the rest the stretched middle.
    EXPECT_TRUE(Near(png.At(10, 40), frame));
    // The image fills columns 10 to 129 and rows 10 to 69. Columns 10, 11, 128 and 129 are
    // therefore frame, and 12 to 127 are middle; upwards, row 69 is frame and row 67 already
    // middle.
    EXPECT_TRUE(Near(png.At(11, 40), frame));
    EXPECT_TRUE(Near(png.At(12, 40), middle));
    EXPECT_TRUE(Near(png.At(127, 40), middle));
    EXPECT_TRUE(Near(png.At(128, 40), frame));
    EXPECT_TRUE(Near(png.At(70, 69), frame));
    EXPECT_TRUE(Near(png.At(70, 67), middle));
    EXPECT_TRUE(Near(png.At(9, 40), background));
    // Scaled: across and along the whole image nothing of the background shows through.
    const engine::ui::Rect r = scaled->worldRect();
    const int cy = static_cast<int>(r.y + r.height / 2.f), cx = static_cast<int>(r.x + r.width / 2.f);
    // Rounding the start up and the end down skips the outermost columns, which the image may
    // cover only in part and which may rightly show some background.
    for (int x = static_cast<int>(std::ceil(r.x)); x < static_cast<int>(r.xMax()); ++x) {
        EXPECT_FALSE(Near(png.At(x, cy), background)) << "seam at x " << x;
    }
    for (int y = static_cast<int>(std::ceil(r.y)); y < static_cast<int>(r.yMax()); ++y) {
        EXPECT_FALSE(Near(png.At(cx, y), background)) << "seam at y " << y;
    }
}

TEST_F(OffscreenPresenter, MasksClipAndRotatedImagesDraw) {
    const Rgba background{10, 20, 30, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
    // The mask covers 20 to 120 both ways. The child starts 50 further in and is 100 wide, so it
    // would fill 70 to 170 if it were not cut.
    RectTransform* view = Place(canvas, "View", {20, 20, 100, 100});
    view->gameObject().AddComponent<engine::ui::RectMask2D>();
    Place(&view->gameObject(), "Overflow", {50, 50, 100, 100})
        ->gameObject()
        .AddComponent<engine::ui::Image>()
        ->SetColor(Color(1, 0, 0, 1));
    // A 60-pixel square turned by 45 degrees around its centre at (240, 120).
    RectTransform* diamond = Place(canvas, "Diamond", {210, 90, 60, 60});
    // Moving the pivot to the middle changes what the anchored position refers to, so the position
    // is set again to the centre; otherwise the square would be centred on (210, 90).
    diamond->SetPivot({0.5f, 0.5f});
    diamond->SetAnchoredPosition({240, 120});
    diamond->SetRotation(45.f);
    diamond->gameObject().AddComponent<engine::ui::Image>()->SetColor(Color(0, 1, 0, 1));

    std::string path = FramePath("clip");
    ASSERT_TRUE(presenter->SaveFramePng(path));
    Png png(path);
    ASSERT_TRUE(png.ok());
    EXPECT_TRUE(Near(png.At(100, 100), red));         // inside the view
    EXPECT_TRUE(Near(png.At(140, 100), background));  // the item's part right of the view
    EXPECT_TRUE(Near(png.At(100, 140), background));  // and above it
    EXPECT_TRUE(Near(png.At(240, 120), green));
    // Half the diagonal is 30 times the square root of 2, about 42, so the tip reaches y 162,
    // while the unturned square would end at 150.
    EXPECT_TRUE(Near(png.At(240, 155), green));      // a tip reaches past the unturned square
    // This point is 27 across and 27 up from the centre's lower left; their sum of 54 exceeds 42,
    // so it falls outside the diamond.
    EXPECT_TRUE(Near(png.At(213, 93), background));  // a corner of the unturned square is empty
}

TEST_F(OffscreenPresenter, WorldRenderersShowUnderTheUi) {
    GameObject* cam = GameObject::Create("Camera");
    // The camera's own colour replaces the presenter's background, as the pixel beside the cube
    // confirms below.
    cam->AddComponent<engine::Camera>()->backgroundColor = Color::FromBytes(40, 60, 90);
    GameObject* near = GameObject::Create("Near");
    near->transform().SetPosition({0, 0, 10});
    near->transform().SetLocalScale({4, 4, 4});
    near->AddComponent<engine::MeshRenderer>()->material().SetColor(Color(1, 0, 0, 1));
    GameObject* behind = GameObject::Create("Behind");
    // Straight behind the camera, so WorldView leaves it out whole by its depth instead of
    // clipping its triangles.
    behind->transform().SetPosition({0, 0, -10});
    behind->AddComponent<engine::MeshRenderer>()->material().SetColor(Color(0, 0, 1, 1));
    // A UI panel over the left half.
    Place(canvas, "Panel", {0, 0, 100, 240})
        ->gameObject()
        .AddComponent<engine::ui::Image>()
        ->SetColor(Color(0, 1, 0, 1));

    std::string path = FramePath("world");
    ASSERT_TRUE(presenter->SaveFramePng(path));
    Png png(path);
    ASSERT_TRUE(png.ok());
    // The cube's face toward the camera, lit at least by the ambient share of its red.
    const Rgba face = png.At(160, 120);
    // With WorldView's default ambient of 0.45, full red cannot fall below about 115, so 100 holds
    // however the face is turned to the light.
    EXPECT_GT(face.r, 100);
    EXPECT_LT(face.g, 20);
    EXPECT_LT(face.b, 20);
    EXPECT_TRUE(Near(png.At(160 + 80, 120), {40, 60, 90, 255}));  // beside it, the camera's sky
    EXPECT_TRUE(Near(png.At(50, 120), {0, 255, 0, 255}));

    // A separate view with its own counters; Build needs no SDL renderer, so the numbers can be
    // checked without drawing.
    WorldView view;
    view.Build();
    // Renderers are counted before culling, so the one behind the camera is included.
    EXPECT_EQ(view.renderersSeen(), 2);
    EXPECT_EQ(view.renderersCulled(), 1);  // the one behind the camera is not drawn
}

TEST_F(OffscreenPresenter, RealMouseEventsClickButtons) {
    RectTransform* btn = Place(canvas, "Button", {40, 150, 120, 50});
    btn->gameObject().AddComponent<engine::ui::Image>();
    auto* button = btn->gameObject().AddComponent<engine::ui::Button>();
    int clicks = 0;
    // The lambda holds clicks by reference, so the counter must stay alive as long as the button
    // can fire.
    button->onClick.AddListener([&] { ++clicks; });
    // Window coordinates run down from the top: y 240 - 175 = 65 is inside the button.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 100;
        e.button.y = 65;
        e.button.which = 0;
        // SDL answers 1 when the event was queued; 0 means it was filtered out and a negative
        // value means an error.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // True means the program should go on running. Press and release are both handled in this one
    // pump, and the click is checked after an engine step.
    EXPECT_TRUE(presenter->PumpEvents());
    engine.Step(1.f / 60.f);
    EXPECT_EQ(clicks, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A quit request is reported through the return value, so the caller's loop decides when to
    // end.
    EXPECT_FALSE(presenter->PumpEvents());
}

TEST(SdlInputTest, TranslatesDeviceEvents) {
    SdlInput input;
    engine::Vector2 screen{320, 240};
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 40;
    // The point (10, 40) doubles to (20, 80) in pixels, and turning y upwards gives 240 - 80 =
    // 160.
    auto ev = input.Translate(e, {2, 2}, screen);  // two pixels per window point
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->position, engine::Vector2(20, 160));

    // SDL can send mouse events alongside touches; translating both would press everything twice.
    e.motion.which = SDL_TOUCH_MOUSEID;  // made up from a touch: dropped
    EXPECT_FALSE(input.Translate(e, {1, 1}, screen));

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 9876;
    // SDL gives finger positions as fractions of the window from the top left: 0.5 x 320 = 160,
    // and 240 - 0.25 x 240 = 180.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    ev = input.Translate(f, {1, 1}, screen);
    ASSERT_TRUE(ev);
    EXPECT_TRUE(ev->touch);
    // SDL's finger ids can be any number; the translator maps each to a small pointer id,
    // beginning at 0.
    EXPECT_EQ(ev->pointerId, 0);
    EXPECT_EQ(ev->position, engine::Vector2(160, 180));
    SDL_Event g = f;
    g.tfinger.fingerId = 5;
    // The first finger is still down, so the second gets the next free id.
    EXPECT_EQ(input.Translate(g, {1, 1}, screen)->pointerId, 1);
    f.type = SDL_FINGERUP;
    // Lifting the first finger still reports its pointer and then frees id 0, while the second
    // finger keeps 1.
    EXPECT_EQ(input.Translate(f, {1, 1}, screen)->type, engine::ui::InputEvent::Type::PointerUp);
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 42;  // the freed id is reused
    EXPECT_EQ(input.Translate(f, {1, 1}, screen)->pointerId, 0);

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_TAB;
    k.key.keysym.mod = KMOD_LSHIFT;
    ev = input.Translate(k, {1, 1}, screen);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->key.key, engine::ui::Key::Tab);
    EXPECT_TRUE(ev->key.shift);
    k.key.keysym.sym = SDLK_a;  // letters arrive as text input
    EXPECT_FALSE(input.Translate(k, {1, 1}, screen));
    // A carriage return with its line feed becomes one space, not two; the tab and the final line
    // feed become a space each.
    EXPECT_EQ(SdlInput::PasteText("line one\r\nline\ttwo\n"), "line one line two ");
}

TEST(SdlInputTest, WalkingKeysAreHeldUntilReleasedOrTheFocusGoes) {
    engine::Engine engine;  // a fresh key state
    SdlInput input;
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_a;
    // The key state changes even though a letter gives no UI event, so the result is not needed
    // here.
    input.Translate(k, {1, 1}, {320, 240});
    k.key.keysym.sym = SDLK_UP;
    input.Translate(k, {1, 1}, {320, 240});
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::A));
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::UpArrow));
    k.type = SDL_KEYUP;
    k.key.keysym.sym = SDLK_a;
    // The release gives no event either, yet it must clear the held key, and only that one: the
    // arrow stays down.
    EXPECT_FALSE(input.Translate(k, {1, 1}, {320, 240}));
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::A));
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::UpArrow));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    // Once the window loses focus, a release may never arrive, so keys still held have to be let
    // go here or walking would not stop.
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.Translate(focus, {1, 1}, {320, 240});
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::UpArrow));
}

TEST(SdlAudioTest, MixesVoicesAndStopsThem) {
    SdlAudio audio(false);
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "beep";
    clip->frequency = 48000;
    clip->channels = 1;
    // Three mono samples, so the clip lasts three frames, one fewer than the mix below asks for.
    clip->samples = {0.5f, 0.5f, 0.5f};
    engine::AudioEvent play{};
    play.kind = engine::AudioEventKind::PlayOneShot;
    play.clip = clip;
    play.volume = 0.5f;
    audio.Handle(play);
    // One-shots do not replace each other: the same event handled twice gives two voices.
    audio.Handle(play);
    EXPECT_EQ(audio.voiceCount(), 2u);
    float out[8];
    // Four stereo frames fill the eight floats, left and right in turn, so out[6] is the left
    // channel of the fourth frame.
    audio.Mix(out, 4);
    EXPECT_FLOAT_EQ(out[0], 0.5f);  // two voices of 0.5 at half volume, both channels
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_FLOAT_EQ(out[6], 0.f);  // the clip ran out after three frames
    // Mixing also drops the voices that have finished, so the count falls without a stop event.
    EXPECT_EQ(audio.voiceCount(), 0u);

    // Playing a source again restarts its clip but leaves its one-shots; stopping it ends all.
    engine::AudioEvent main{};
    main.kind = engine::AudioEventKind::Play;
    main.clip = clip;
    main.loop = true;
    main.source = engine::ObjectId{7, 1};
    engine::AudioEvent shot = play;
    // The one-shot shares the source with the looping clip, which is what lets the test tell the
    // two kinds of voice apart.
    shot.source = main.source;
    audio.Handle(main);
    audio.Handle(shot);
    audio.Handle(main);
    // Three events leave two voices: the second Play replaced the first, and the one-shot stayed.
    EXPECT_EQ(audio.voiceCount(), 2u);
    audio.Mix(out, 4);  // the looping clip keeps sounding after three frames
    // The one-shot has run out by the fourth frame, so this value comes from the loop alone.
    EXPECT_FLOAT_EQ(out[6], 0.5f);
    engine::AudioEvent stop{};
    stop.kind = engine::AudioEventKind::Stop;
    stop.source = main.source;
    audio.Handle(stop);
    EXPECT_EQ(audio.voiceCount(), 0u);

    // A clip without samples, or a muted play, adds nothing.
    engine::AudioEvent silent{};
    silent.kind = engine::AudioEventKind::Play;
    // This clip has a name and a length but no sample data to mix.
    silent.clip = engine::MakeAudioClip("empty", 1.f);
    audio.Handle(silent);
    engine::AudioEvent muted = play;
    // Muting takes effect when the event is handled: no voice is made, rather than a silent one.
    muted.mute = true;
    audio.Handle(muted);
    EXPECT_EQ(audio.voiceCount(), 0u);
}

}  // namespace
}  // namespace app
