#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/AppBackend.h"
#include "engine/desktop/SdlInput.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlUiRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/Window.h"
#include "engine/ui/DrawList.h"

union SDL_Event;

namespace engine {

/// Options of the desktop front-end.
struct SdlBackendOptions {
    WindowOptions window;
    /// Saves the picture of this frame (counted from 1) to `screenshotPath`; 0 for none.
    std::int64_t screenshotFrame = 0;
    std::string screenshotPath;
};

/// The window front-end of the main loop: an SDL window with OpenGL, landscape, resizable and
/// high-DPI aware. The screen size follows the drawable area; SDL's events feed the world's
/// input (SdlInput), which the world's EventSystem (added at Open) routes to the user
/// interface; closing the window asks the application to quit. Each frame draws the
/// 3D world (GlRenderer), then the user interface over it (GlUiRenderer), whose texts the
/// world measures with the same fonts from Open on.
class SdlBackend final : public AppBackend {
public:
    explicit SdlBackend(SdlBackendOptions options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// Opens the window; fails when there is no display or no OpenGL 3.3.
    Status Open(World& world) override;
    void PollEvents(World& world) override;
    void Present(World& world) override;
    void Close(World& world) override;

    /// Handles one event as PollEvents does.
    void HandleEvent(World& world, const SDL_Event& event);
    /// Saves the picture of the next frame presented to the PNG file `path`.
    void RequestScreenshot(std::string path) { requestedScreenshot_ = std::move(path); }
    /// A screenshot asked for with RequestScreenshot waits for its frame.
    bool ScreenshotPending() const { return !requestedScreenshot_.empty(); }
    /// Ok once the screenshot asked for was saved (or when none was asked for); else why not.
    const Status& ScreenshotStatus() const { return screenshot_; }
    std::int64_t FramesPresented() const { return frames_; }
    /// The picture of the last frame presented.
    const PixelImage& LastFrame() const { return lastFrame_; }
    /// Keeps a copy of every frame's picture in LastFrame() (tests; it costs a read-back).
    void SetKeepFrames(bool keep) { keepFrames_ = keep; }

    /// The parts, while open (nullptr otherwise).
    Window* GetWindow() const { return window_.get(); }
    GlRenderer* Renderer() const { return renderer_.get(); }
    GlUiRenderer* UiRenderer() const { return ui_.get(); }

private:
    void UpdateSizes(World& world);
    void Release();

    SdlBackendOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<GlUiRenderer> ui_;
    SdlInput input_;
    ui::DrawList drawList_;
    std::int64_t frames_ = 0;
    Status screenshot_;
    std::string requestedScreenshot_;
    PixelImage lastFrame_;
    bool keepFrames_ = false;
};

}  // namespace engine
