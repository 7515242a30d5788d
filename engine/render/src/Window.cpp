/*
 * Opens an SDL window with an OpenGL 3.3 core context and loads the GL functions through GLEW.
 * Open works in a fixed order: video subsystem, context attributes, window, context, function
 * loading, swap interval. Each step relies on the ones before it, and a failure returns an error
 * with the reason. The destructor undoes the steps in reverse.
 */
#include "engine/render/Window.h"

#include <GL/glew.h>
#include <SDL.h>

namespace engine {

Result<std::unique_ptr<Window>> Window::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Status::Error(std::string("No display: ") + SDL_GetError());
    }
    // SDL reads these attributes while creating the window and context, so setting them later
    // would have no effect on either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // From here on an early return destroys this object, and its destructor releases whatever
    // exists so far and balances the SDL_InitSubSystem call.
    std::unique_ptr<Window> window(new Window());
    window->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window->window_) {
        return Status::Error(std::string("Could not open a window: ") + SDL_GetError());
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        return Status::Error(std::string("Could not create an OpenGL 3.3 context: ") +
                             SDL_GetError());
    }
    // Makes GLEW load entry points it could otherwise skip on a core profile. glewInit needs the
    // current context that SDL_GL_CreateContext has just set.
    glewExperimental = GL_TRUE;
    GLenum glew = glewInit();
    // On an EGL context GLEW reports "no GLX display" (4) although the functions load.
    if (glew != GLEW_OK && glew != 4) {
        return Status::Error("Could not load OpenGL functions: " +
                             std::string(reinterpret_cast<const char*>(glewGetErrorString(glew))));
    }
    SDL_GL_SetSwapInterval(1);
    return window;
}

Window::~Window() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Size in pixels, which on a high-DPI display can exceed the window size: 800 units at scale 2
// give 1600.
int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
