#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "engine/input/Key.h"

namespace engine {

class InputState;

/// Where a play script's input goes: one finger, the keyboard and typed text, fed the way the
/// front-end feeds a player's input, so that it reaches the world's input on the next frame
/// start. Points are screen points (pixels, origin bottom-left, y up).
class PlayInput {
public:
    virtual ~PlayInput() = default;
    virtual void TouchDown(Vec2 point) = 0;
    virtual void TouchMove(Vec2 point) = 0;
    virtual void TouchUp(Vec2 point) = 0;
    virtual void KeyDown(Key key) = 0;
    virtual void KeyUp(Key key) = 0;
    /// Text typed (UTF-8), for the focused input field.
    virtual void Type(const std::string& utf8) = 0;

    /// Whether pictures can be saved (only a window draws them).
    virtual bool CanScreenshot() const { return false; }
    /// Saves the picture of the next frame drawn to the PNG file `path`.
    virtual void RequestScreenshot(const std::string& /*path*/) {}
    /// How the screenshot asked for went; none while its frame is not drawn yet.
    virtual std::optional<Status> ScreenshotResult() const { return Status(); }
};

/// Feeds a world's input state directly, as the window front-end does with SDL's events:
/// for runs without a window.
class StatePlayInput final : public PlayInput {
public:
    /// Installs the input system on `world` (which must outlive this).
    explicit StatePlayInput(World& world);

    void TouchDown(Vec2 point) override;
    void TouchMove(Vec2 point) override;
    void TouchUp(Vec2 point) override;
    void KeyDown(Key key) override;
    void KeyUp(Key key) override;
    void Type(const std::string& utf8) override;

private:
    // The first finger id a phone gives.
    static constexpr int kFinger = 0;
    InputState& input_;
};

}  // namespace engine
