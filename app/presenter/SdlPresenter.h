// The desktop face of the client: an SDL2 window (or an offscreen surface under
// SDL_VIDEODRIVER=offscreen) that draws the UI draw list, feeds mouse, touch and keyboard input
// to the UI event system, plays the engine's audio events, and can save a frame as PNG.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "app/presenter/FontCache.h"
#include "app/presenter/SdlAudio.h"
#include "app/presenter/SdlInput.h"
#include "app/presenter/TextureCache.h"
#include "app/presenter/WorldView.h"
#include "engine/Engine.h"
#include "engine/ui/draw/DrawList.h"
#include "engine/ui/events/EventSystem.h"

namespace app {

struct PresenterOptions {
    int width = 1280;
    int height = 720;
    std::string title = "vclient";
    bool hidden = false;
    bool audio = true;
    // Off when nobody looks at the frames (pictures only): each step then only keeps the layout
    // current, and a frame is drawn when a picture is taken.
    bool drawEachFrame = true;
    std::string fontPath = FontCache::kDefaultFont;
    engine::Color background{0.08f, 0.09f, 0.11f, 1.f};
};

class SdlPresenter {
public:
    explicit SdlPresenter(PresenterOptions options = {});
    ~SdlPresenter();
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // Starts SDL and opens the window; false (with the reason in `error`) when that fails.
    bool Open(std::string* error = nullptr);
    bool isOpen() const { return renderer_ != nullptr; }

    // Draws every frame of `engine` (its draw hook), sends real input to `events` and plays the
    // engine's audio. Detach (or destruction) undoes it.
    void Attach(engine::Engine& engine, engine::ui::EventSystem& events);
    void Detach();

    // Moves pending SDL events into the event system's queue; false once the window was closed.
    bool PumpEvents();
    // The frame loop of a windowed run: events, then one engine step of real time, until the window
    // closes, `keepGoing` answers false, or `maxFrames` frames have run (0: no limit).
    void Run(engine::Engine& engine, const std::function<bool()>& keepGoing = {},
             std::uint64_t maxFrames = 0);
    bool quitRequested() const { return input_.quitRequested(); }

    // Draws the UI as it is now and shows it.
    void RenderFrame();
    // Draws a list into the back buffer (without showing it).
    void Draw(const engine::ui::DrawList& list);
    void Present();
    // Draws the UI as it is now and writes that frame to `path` as PNG.
    bool SaveFramePng(const std::string& path, std::string* error = nullptr);
    // Sizes below one pixel are ignored; the screen follows the new output size.
    void SetWindowSize(int width, int height);

    // Drawn under the UI each frame instead of the WorldView (the world seen through the main
    // camera), for views of their own.
    void SetWorldView(std::function<void(SDL_Renderer*)> view) { worldView_ = std::move(view); }
    // The world view drawn when no other is set.
    WorldView& worldView() { return world_; }

    SDL_Renderer* renderer() const { return renderer_; }
    TextureCache* textures() const { return textures_.get(); }
    const FontCache* fonts() const { return fonts_.get(); }
    SdlAudio* audio() const { return audio_.get(); }
    // Size of the drawing surface in pixels.
    engine::Vector2 outputSize() const;

private:
    void SyncScreenSize();
    void DrawGeometry(const engine::ui::DrawCommand& c);
    void DrawText(const engine::ui::DrawCommand& c);
    void SetClip(const engine::ui::DrawCommand& c);
    SDL_FPoint ToSdl(engine::Vector2 p) const { return {p.x, screenHeight_ - p.y}; }

    PresenterOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SdlAudio> audio_;
    SdlInput input_;
    engine::Engine* engine_ = nullptr;
    engine::ui::EventSystem* events_ = nullptr;
    std::function<void(SDL_Renderer*)> worldView_;
    WorldView world_;
    float screenHeight_ = 0.f;
    bool sdlStarted_ = false;
};

}  // namespace app
