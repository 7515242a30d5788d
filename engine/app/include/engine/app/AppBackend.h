#pragma once

#include "engine/core/Result.h"
#include "engine/core/World.h"

namespace engine {

/// What the main loop drives besides the world: the window, its input and its drawing. The
/// headless backend does nothing; the window front-end adds an SDL/OpenGL one.
class AppBackend {
public:
    virtual ~AppBackend() = default;
    /// Before the first frame (opens the window, sets the screen size).
    virtual Status Open(World& world) = 0;
    /// Before each frame: feeds pending events to the world's input (InputState). A closed
    /// window asks the application to quit (Application::Quit).
    virtual void PollEvents(World& world) = 0;
    /// After each frame: draws and presents it.
    virtual void Present(World& world) = 0;
    /// After the last frame.
    virtual void Close(World& world) = 0;
};

/// No window, no drawing, no events of its own (the headless runner or a test feeds input).
class HeadlessBackend : public AppBackend {
public:
    Status Open(World&) override { return {}; }
    void PollEvents(World&) override {}
    void Present(World&) override {}
    void Close(World&) override {}
};

}  // namespace engine
