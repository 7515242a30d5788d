#pragma once

#include <memory>
#include <string>

#include "engine/core/Result.h"

struct SDL_Window;

namespace engine {

/// Options for the game window.
struct WindowOptions {
    std::string title = "Dermaga";
    int width = 1280;  // pixels (logical size; high-DPI displays get more drawable pixels)
    int height = 720;
    bool resizable = true;
    /// A window that is never shown (screenshot tests).
    bool hidden = false;
};

/// An SDL window with an OpenGL 3.3 core context (only the GLES 3.0 subset is used, so the
/// same drawing code can serve an Android build).
class Window {
public:
    /// Opens the window; fails with SDL's reason when there is no display or no GL.
    static Result<std::unique_ptr<Window>> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Drawable size in pixels.
    int DrawableWidth() const;
    int DrawableHeight() const;
    /// Shows what was drawn.
    void Present();
    SDL_Window* Handle() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
