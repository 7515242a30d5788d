// Gestures as one input event a frame.
#include "Hands.h"

namespace game::autoplay {

void Hands::Step() {
    if (events_.empty()) {
        return;
    }
    // Taken off the queue before it runs, so an event that throws is not fed a second time.
    std::function<void()> event = std::move(events_.front());
    events_.pop_front();
    event();
}

void Hands::Tap(engine::Vec2 point) {
    events_.push_back([this, point] { input_.TouchDown(point); });
    events_.push_back([this, point] { input_.TouchUp(point); });
}

void Hands::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    events_.push_back([this, from] { input_.TouchDown(from); });
    // Counting from 1 makes the last move land on `to` before the lift: 10 frames give t = 0.1 to
    // 1.0, and 12 events with the down and the up.
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        engine::Vec2 p{engine::Lerp(from.x, to.x, t), engine::Lerp(from.y, to.y, t)};
        events_.push_back([this, p] { input_.TouchMove(p); });
    }
    events_.push_back([this, to] { input_.TouchUp(to); });
}

void Hands::Type(engine::Vec2 field, const std::string& text) {
    Tap(field);
    // Queued behind the tap's two events, so the field has been touched and released before the
    // whole text arrives in one event.
    events_.push_back([this, text] { input_.Type(text); });
}

}  // namespace game::autoplay
