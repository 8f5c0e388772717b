/*
 * Connects the engine to an SDL window: input flows in through PumpEvents, and frames flow out
 * through the draw hook that Attach installs. Run alternates the two, pumping events and then
 * stepping the engine, whose hook calls RenderFrame. Open has to succeed first, since the renderer
 * is what marks the presenter as open. Engine coordinates have y up and SDL's have y down, so
 * drawing converts through screenHeight_, which must match the list being drawn. SaveFramePng
 * takes the same Draw path but reads the pixels back before presenting.
 */
#include "app/presenter/SdlPresenter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/ui/Screen.h"
#include "engine/ui/draw/DrawListBuilder.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/world/Camera.h"

namespace app {
namespace {

// Clamps before scaling, so a colour above 1 saturates and does not wrap around in the 8-bit
// result. 0.5 becomes 127.5 and rounds to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

SDL_Color ToSdlColor(const engine::Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Must run right after the failing call, because SDL_GetError holds only the latest message.
// SDL_image reports through the same slot, so PNG failures are covered too. The caller may pass a
// null error and still gets the log line.
void Fail(std::string* error, const std::string& what) {
    std::string message = what + ": " + SDL_GetError();
    engine::Log::Error("presenter: " + message);
    if (error) {
        *error = message;
    }
}

// SDL names a driver only once video is initialised; before that the pointer is null and the
// answer is false.
bool HeadlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

SdlPresenter::SdlPresenter(PresenterOptions options) : options_(std::move(options)) {}

// The order matters. The hooks capture this, so they go first; the UI must stop using fonts_ as
// its metrics before it is freed, but metrics set by someone else are left alone. Textures belong
// to the renderer and go before it, fonts go before TTF_Quit, and SDL itself shuts down last.
SdlPresenter::~SdlPresenter() {
    Detach();
    if (fonts_ && &engine::ui::CurrentFontMetrics() == fonts_.get()) {
        engine::ui::SetFontMetrics(nullptr);
    }
    audio_.reset();
    textures_.reset();
    fonts_.reset();
    if (TTF_WasInit() != 0) {
        TTF_Quit();
    }
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (sdlStarted_) {
        IMG_Quit();
        SDL_Quit();
    }
}

bool SdlPresenter::Open(std::string* error) {
    if (isOpen()) {
        return true;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail(error, "SDL failed to start");
        return false;
    }
    // Set at once, so that the destructor shuts SDL down even when a later step of Open fails.
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG);
    // With high-DPI allowed, the drawing surface can have more pixels than the window has points.
    // PumpEvents therefore works out a scale for the mouse.
    Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options_.hidden ? SDL_WINDOW_HIDDEN : 0);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(options_.width, 1), std::max(options_.height, 1), flags);
    if (!window_) {
        Fail(error, "cannot open the window");
        return false;
    }
    // Offscreen runs draw in software so that frames are the same on every machine.
    if (!HeadlessDriver()) {
        // Vertical sync lets presenting pace the loop in Run, which has no delay of its own. If no
        // accelerated renderer can be made, the software one below takes over.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Fail(error, "cannot create a renderer");
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    fonts_ = std::make_unique<FontCache>(options_.fontPath);
    // When the font cannot be used, the metrics already in place stay, and DrawText draws nothing.
    if (fonts_->ok()) {
        engine::ui::SetFontMetrics(fonts_.get());
    }
    textures_ = std::make_unique<TextureCache>(renderer_);
    if (options_.audio) {
        audio_ = std::make_unique<SdlAudio>();
    }
    // SDL sends SDL_TEXTINPUT events only while text input is on, and typed characters reach the
    // UI through those.
    SDL_StartTextInput();
    SyncScreenSize();
    return true;
}

// Detaches first, so the presenter serves one engine at a time. Both arguments are kept as plain
// pointers and must outlive the attachment: Detach still calls into the engine.
void SdlPresenter::Attach(engine::Engine& engine, engine::ui::EventSystem& events) {
    Detach();
    engine_ = &engine;
    events_ = &events;
    engine.SetDrawHook([this] { RenderFrame(); });
    engine::Audio::SetPlayer([this](const engine::AudioEvent& e) {
        if (audio_ && audio_->available()) {
            audio_->Handle(e);
        }
    });
}

// May be called repeatedly: without an attached engine it leaves the global audio player alone.
void SdlPresenter::Detach() {
    if (engine_) {
        engine_->SetDrawHook(nullptr);
        engine::Audio::SetPlayer(nullptr);
    }
    engine_ = nullptr;
    events_ = nullptr;
}

engine::Vector2 SdlPresenter::outputSize() const {
    int w = 0, h = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlPresenter::SetWindowSize(int width, int height) {
    if (window_ == nullptr || width < 1 || height < 1) {
        return;
    }
    SDL_SetWindowSize(window_, width, height);
    SyncScreenSize();
}

// The UI screen takes the renderer's pixel size, not the window's size in points, so one UI unit
// is one output pixel.
void SdlPresenter::SyncScreenSize() {
    engine::Vector2 size = outputSize();
    engine::ui::Screen::SetSize(size.x, size.y);
    screenHeight_ = engine::ui::Screen::height();
}

bool SdlPresenter::PumpEvents() {
    if (!isOpen()) {
        return false;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SyncScreenSize();
        }
        // Worked out anew for each event, because a resize earlier in the queue changes the scale.
        // A window 1280 points wide with 2560 pixels of output gives 2. The lower bound of 1
        // avoids dividing by zero.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        engine::Vector2 out = outputSize();
        engine::Vector2 ppp{out.x / static_cast<float>(std::max(ww, 1)),
                            out.y / static_cast<float>(std::max(wh, 1))};
        // Translate runs even with no event system attached, since it also records quit requests
        // and held keys; only the UI event is dropped then.
        if (auto ev = input_.Translate(e, ppp, engine::ui::Screen::size()); ev && events_) {
            events_->queue().Push(std::move(*ev));
        }
    }
    return !input_.quitRequested();
}

void SdlPresenter::Run(engine::Engine& engine, const std::function<bool()>& keepGoing,
                       std::uint64_t maxFrames) {
    engine::RealClock clock;
    for (std::uint64_t frame = 0; maxFrames == 0 || frame < maxFrames; ++frame) {
        // Events come first, so the step sees this frame's input, and a closed window ends the
        // loop without another step.
        if (!PumpEvents() || (keepGoing && !keepGoing())) {
            return;
        }
        engine.Step(clock.Tick());
    }
}

void SdlPresenter::RenderFrame() {
    if (!isOpen()) {
        return;
    }
    SyncScreenSize();
    if (audio_) {
        audio_->SetMasterVolume(engine::Audio::paused() ? 0.f : engine::Audio::masterVolume());
    }
    // Returning here skips Present, so the texture cache does not age on such steps.
    if (!options_.drawEachFrame) {
        // Taps land where a drawn frame would have laid the controls out.
        engine::ui::LayoutRebuilder::RebuildIfDirty();
        return;
    }
    Draw(engine::ui::BuildDrawList());
    Present();
}

void SdlPresenter::Present() {
    SDL_RenderPresent(renderer_);
    // Comes after every draw of the frame, as EndFrame may destroy textures that the frame used.
    textures_->EndFrame();
}

void SdlPresenter::Draw(const engine::ui::DrawList& list) {
    // ToSdl and SetClip flip y with this value, so it has to be that of the list about to be
    // drawn.
    screenHeight_ = list.screenSize.y;
    // Behind the world lies the main camera's sky; without a world, the presenter's own backdrop.
    const engine::Camera* camera = engine::Engine::Current() ? engine::Camera::main() : nullptr;
    SDL_Color bg = ToSdlColor(camera ? camera->backgroundColor : options_.background);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
    if (worldView_) {
        worldView_(renderer_);
    } else {
        world_.Draw(renderer_);
    }
    for (const auto& c : list.commands) {
        if (c.clip && (c.clip->width <= 0.f || c.clip->height <= 0.f)) {
            continue;  // clipped away entirely
        }
        // Set for every command, since SDL keeps a clip until the next change; a command without
        // one would otherwise inherit its predecessor's.
        SetClip(c);
        if (c.kind == engine::ui::DrawKind::Geometry) {
            DrawGeometry(c);
        } else {
            DrawText(c);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlPresenter::SetClip(const engine::ui::DrawCommand& c) {
    if (!c.clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const engine::ui::Rect& r = *c.clip;
    // Far-off or runaway element rectangles must not overflow the integer clip.
    auto px = [](float v) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f)) : 0; };
    // SDL wants the top edge, which is yMax with y up. On a screen 720 high, a clip with y 100 and
    // height 50 has yMax 150 and starts at 720 - 150 = 570.
    SDL_Rect rect{px(std::floor(r.x)), px(std::floor(screenHeight_ - r.yMax())), px(std::ceil(r.width)),
                  px(std::ceil(r.height))};
    SDL_RenderSetClipRect(renderer_, &rect);
}

namespace {

// Far-off or runaway coordinates must not overflow an integer rectangle.
int Pixel(float v) {
    return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1.0e6f, 1.0e6f))) : 0;
}

}  // namespace

// Draws a command as plain rectangles where it can and collects the remaining vertices as
// triangles. Those are drawn after all the rectangles, so a command mixing both does not keep its
// vertex order. Without a texture, shapes are filled with the command's colour.
void SdlPresenter::DrawGeometry(const engine::ui::DrawCommand& c) {
    SDL_Texture* texture = c.sprite ? textures_->ForSprite(c.sprite) : nullptr;
    SDL_Color color = ToSdlColor(c.color);
    int tw = 0, th = 0;
    if (texture) {
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // The tint stays on the cached texture, which other commands share, so each use sets it
        // afresh.
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
    }
    // Upright rectangles (nearly everything) go through the rectangle calls, which sample
    // textures exactly; anything else is drawn as triangles.
    std::vector<SDL_Vertex> triangles;
    const auto& v = c.vertices;
    size_t i = 0;
    // Six vertices form a quad when they run bottom left, top left, top right, then bottom left,
    // top right, bottom right. Positions 3 and 4 must repeat 0 and 2, or the group is treated as
    // two free triangles.
    for (; i + 6 <= v.size(); i += 6) {
        const auto& bl = v[i];
        const auto& tl = v[i + 1];
        const auto& tr = v[i + 2];
        const auto& br = v[i + 5];
        bool upright = v[i + 3].position == bl.position && v[i + 4].position == tr.position &&
                       bl.position.x == tl.position.x && tr.position.x == br.position.x &&
                       bl.position.y == br.position.y && tl.position.y == tr.position.y &&
                       tr.position.x >= bl.position.x && tl.position.y >= bl.position.y;
        if (!upright) {
            for (size_t k = i; k < i + 6; ++k) {
                triangles.push_back(
                    SDL_Vertex{ToSdl(v[k].position), color, SDL_FPoint{v[k].uv.x, v[k].uv.y}});
            }
            continue;
        }
        // Edges snap to whole pixels, each the same way for the rectangles on either side of it,
        // so the cells of a nine-sliced image (and neighbouring panels) meet without a seam
        // wherever a scale or position puts their edges between pixels.
        const SDL_FPoint top = ToSdl(tl.position);
        const SDL_FPoint bottom = ToSdl(br.position);
        // Rounds the edges and derives the size from them, never the width itself. Rectangles
        // spanning 0 to 33.4 and 33.4 to 100 become 0 to 33 and 33 to 100.
        const int x0 = Pixel(top.x), x1 = Pixel(bottom.x), y0 = Pixel(top.y), y1 = Pixel(bottom.y);
        const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        if (dst.w <= 0 || dst.h <= 0) {
            continue;
        }
        if (texture) {
            // Texture coordinates are fractions with v counted from the image's top row. On a
            // texture 64 wide, 0.25 to 0.75 selects columns 16 to 48.
            const int u0 = static_cast<int>(std::lround(tl.uv.x * tw));
            const int u1 = static_cast<int>(std::lround(tr.uv.x * tw));
            const int v0 = static_cast<int>(std::lround(tl.uv.y * th));
            const int v1 = static_cast<int>(std::lround(bl.uv.y * th));
            const SDL_Rect src{u0, v0, u1 - u0, v1 - v0};
            if (src.w > 0 && src.h > 0) {
                SDL_RenderCopy(renderer_, texture, &src, &dst);
            }
        } else {
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRect(renderer_, &dst);
        }
    }
    // Picks up what is left after the last full group of six: of 9 vertices, the final 3 arrive
    // here.
    for (; i < v.size(); ++i) {
        triangles.push_back(SDL_Vertex{ToSdl(v[i].position), color, SDL_FPoint{v[i].uv.x, v[i].uv.y}});
    }
    if (!triangles.empty()) {
        if (texture) {
            // The vertices carry the colour on this path, so the texture's own tint goes back to
            // neutral.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(renderer_, texture, triangles.data(), static_cast<int>(triangles.size()), nullptr,
                           0);
    }
}

void SdlPresenter::DrawText(const engine::ui::DrawCommand& c) {
    if (!fonts_ || !fonts_->ok() || c.text.empty()) {
        return;
    }
    int w = 0, h = 0;
    SDL_Texture* texture = textures_->ForText(*fonts_, c.text, c.fontSize, c.bold, c.italic, w, h);
    if (!texture) {
        return;
    }
    SDL_Color color = ToSdlColor(c.color);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    float ascent = fonts_->Ascent(c.fontSize);
    SDL_FPoint baseline = ToSdl(c.origin);
    // The origin lies on the baseline, while SDL places a texture by its top. With the baseline at
    // 300 and an ascent of 12, the texture starts at 288.
    SDL_FRect dst{baseline.x, baseline.y - ascent, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    if (c.underline) {
        // Grows with the font but never falls below one pixel: size 30 gives 2, size 12 gives 1.
        // The line starts one thickness below the baseline.
        float thickness = std::max(1.f, c.fontSize / 15.f);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_FRect line{baseline.x, baseline.y + thickness, static_cast<float>(w), thickness};
        SDL_RenderFillRectF(renderer_, &line);
    }
}

bool SdlPresenter::SaveFramePng(const std::string& path, std::string* error) {
    if (!isOpen()) {
        if (error) {
            *error = "presenter is not open";
        }
        return false;
    }
    SyncScreenSize();
    Draw(engine::ui::BuildDrawList());
    engine::Vector2 size = outputSize();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Fail(error, "cannot make a frame surface");
        return false;
    }
    // Has to happen before Present, after which the back buffer's contents are no longer defined.
    // The format matches the surface, so rows are copied without swapping channels.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                   surface->pitch) == 0;
    if (!ok) {
        Fail(error, "cannot read the frame");
    } else if (IMG_SavePNG(surface, path.c_str()) != 0) {
        ok = false;
        Fail(error, "cannot write " + path);
    }
    SDL_FreeSurface(surface);
    // Shows the frame even if reading or writing failed, and lets the texture cache age when
    // frames are drawn only for pictures.
    Present();
    return ok;
}

}  // namespace app
