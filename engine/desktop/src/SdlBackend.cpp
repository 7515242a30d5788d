/*
 * Runs the desktop window: opens it together with the GL renderers, passes SDL's events to the
 * world's input state and draws every frame. Open builds the window, the world renderer and the UI
 * renderer in that order, and Release drops them the other way round. In a frame, PollEvents
 * empties SDL's queue through HandleEvent, and Present draws the world, then the user interface
 * over it. Both return at once while there is no window, so they may be called after Close or a
 * failed Open.
 */
#include "engine/desktop/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

// The status starts as an error when a screenshot frame is set, so a run that stops too early
// reports a failure. Present replaces it once the picture has been taken.
SdlBackend::SdlBackend(SdlBackendOptions options) : options_(std::move(options)) {
    if (options_.screenshotFrame > 0) {
        screenshot_ =
            Status::Error("the run ended before frame " + std::to_string(options_.screenshotFrame) +
                          " was drawn; no screenshot");
    }
}

SdlBackend::~SdlBackend() {
    Release();
}

void SdlBackend::Release() {
    // The renderers hold GL objects of the window's context: they go first.
    ui_.reset();
    renderer_.reset();
    window_.reset();
}

Status SdlBackend::Open(World& world) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // The mouse plays its own touch (SdlInput); SDL must not make a second one.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    auto window = Window::Open(options_.window);
    if (!window) {
        return window.ToStatus();
    }
    window_ = std::move(window).Value();
    auto renderer = GlRenderer::Create();
    if (!renderer) {
        // window_ is already set here, so it must be dropped again, or PollEvents and Present
        // would run without renderers.
        Release();
        return renderer.ToStatus();
    }
    renderer_ = std::move(renderer).Value();
    auto fonts = std::make_shared<FontLibrary>();
    auto ui = GlUiRenderer::Create(fonts);
    if (!ui) {
        Release();
        return ui.ToStatus();
    }
    ui_ = std::move(ui).Value();
    // The world is first changed here, after all three parts have opened. Measuring and drawing
    // share one font library, so layout widths match the drawn text.
    world.Service<ui::TextMetricsService>().SetMetrics(std::make_shared<TtfTextMetrics>(fonts));
    // The pointer this window feeds reaches the user interface.
    ui::EventSystem::Of(world);
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_->Handle()), &dpi, nullptr, nullptr) ==
            0 &&
        dpi > 0) {
        // When SDL cannot tell the density, the world keeps the value it had.
        world.screenDpi = dpi;
    }
    UpdateSizes(world);
    SDL_StartTextInput();
    Log::Info("Window open (" + std::string(SDL_GetCurrentVideoDriver()) + "), " +
              std::to_string(world.screenWidth) + " x " + std::to_string(world.screenHeight) +
              " pixels");
    return {};
}

// The two sizes differ on high-density displays: a window of 800 x 600 may have 1600 x 1200
// pixels. The world gets pixels, at least 1 each way.
void SdlBackend::UpdateSizes(World& world) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->Handle(), &w, &h);
    int dw = window_->DrawableWidth(), dh = window_->DrawableHeight();
    input_.SetSizes(w, h, dw, dh);
    world.screenWidth = std::max(dw, 1);
    world.screenHeight = std::max(dh, 1);
}

void SdlBackend::HandleEvent(World& world, const SDL_Event& event) {
    InputState& input = world.Service<InputState>();
    switch (event.type) {
        case SDL_QUIT:
            world.Service<Platform>().RequestQuit();
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UpdateSizes(world);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The release of a held button or finger may never reach a window without focus,
                // so held touches and buttons end now.
                input_.CancelAll(input);
            }
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            input_.CancelAll(input);
            return;
        default:
            input_.Handle(event, input);
            return;
    }
}

void SdlBackend::PollEvents(World& world) {
    if (!window_) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(world, event);
    }
    // Runs once a frame after the last event, because SdlInput counts quiet frames here to end a
    // wheel pinch.
    input_.EndFrame(world.Service<InputState>());
}

void SdlBackend::Present(World& world) {
    if (!window_) {
        return;
    }
    int w = window_->DrawableWidth(), h = window_->DrawableHeight();
    renderer_->Render(world, w, h);
    ui::BuildDrawList(world, drawList_);
    ui_->Draw(drawList_, w, h);
    ++frames_;
    bool screenshot = frames_ == options_.screenshotFrame || ScreenshotPending();
    if (screenshot || keepFrames_) {
        // Pixels are read before the window presents, since GL leaves the back buffer undefined
        // after a swap.
        lastFrame_ = renderer_->ReadPixels(w, h);
    }
    if (screenshot) {
        // A requested path wins when it falls on the same frame as the option's screenshot; the
        // exchange empties the request as it is read.
        std::string path =
            ScreenshotPending() ? std::exchange(requestedScreenshot_, {}) : options_.screenshotPath;
        Status saved = SavePng(lastFrame_, path);
        screenshot_ = saved ? Status() : Status::Error("screenshot not saved: " + saved.Message());
    }
    window_->Present();
}

void SdlBackend::Close(World&) {
    SDL_StopTextInput();
    Release();
}

}  // namespace engine
