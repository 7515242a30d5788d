#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/playscript/PlayInput.h"

namespace game::autoplay {

/// The bot's finger and keyboard: each gesture becomes one input event a frame, fed through
/// the play-script input as a player's touches reach the game.
class Hands {
public:
    explicit Hands(engine::PlayInput& input) : input_(input) {}

    /// A gesture still has events to feed.
    bool Busy() const { return !events_.empty(); }
    /// Feeds the event of this frame.
    void Step();

    /// Down, then up on the next frame (screen points: pixels, origin bottom-left).
    void Tap(engine::Vec2 point);
    /// Down at `from`, moved over `frames` frames to `to`, lifted there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames);
    /// Taps an input field, then types `text` into it.
    void Type(engine::Vec2 field, const std::string& text);

private:
    engine::PlayInput& input_;
    std::deque<std::function<void()>> events_;
};

}  // namespace game::autoplay
