#pragma once

#include <optional>
#include <string>

#include "engine/desktop/SdlBackend.h"
#include "engine/playscript/PlayInput.h"

namespace engine {

/// A play script's input in the window: SDL events pushed on SDL's queue, which the backend
/// polls at the start of the next frame as it polls a player's events, ahead of the events
/// the system delivers during that frame. The finger is a touch of a device of its own, so a
/// player's mouse does not move it. Screenshots are the backend's frame pictures.
class SdlPlayInput final : public PlayInput {
public:
    /// `backend` must outlive this; the events need its window open.
    explicit SdlPlayInput(SdlBackend& backend) : backend_(backend) {}

    void TouchDown(Vec2 point) override;
    void TouchMove(Vec2 point) override;
    void TouchUp(Vec2 point) override;
    void KeyDown(Key key) override;
    void KeyUp(Key key) override;
    void Type(const std::string& utf8) override;

    bool CanScreenshot() const override { return true; }
    void RequestScreenshot(const std::string& path) override;
    std::optional<Status> ScreenshotResult() const override;

private:
    void PushFinger(unsigned type, Vec2 point);
    void PushKey(unsigned type, Key key);
    unsigned WindowId() const;

    SdlBackend& backend_;
};

}  // namespace engine
