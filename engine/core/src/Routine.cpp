/*
 * Manages the ownership of a routine's coroutine frame and records what a suspended routine waits
 * for. Each awaitable fills the wait record in the waiter's promise, and the world reads it to
 * decide when to resume.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A routine must not throw; log it and end the routine rather than take the game down.
    try {
        // Rethrows the exception in flight so that the handlers below can tell its type.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A step routine ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("A step routine ended with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        // The source is emptied so that only one Routine destroys the frame.
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

bool Routine::await_suspend(Handle waiter) {
    return World::Current().StartNested(waiter, std::move(*this));
}

namespace {
void Suspend(Routine::Handle h, RoutineWait::Kind kind, double until = 0) {
    RoutineWait& w = h.promise().wait;
    w.kind = kind;
    w.until = until;
    // Drops the condition of an earlier wait, so callers must set a new one after this call, not
    // before.
    w.condition = nullptr;
    w.suspendedFrame = World::Current().frameCount;
}
}  // namespace

void RoutineHandle::await_suspend(Routine::Handle waiter) const {
    Suspend(waiter, RoutineWait::Kind::Condition);
    // The condition holds its own copy of status_ and does not refer back to this handle.
    waiter.promise().wait.condition = [status = status_] { return status->done; };
}

void WaitFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::Frame);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    // The deadline is absolute: 2 seconds awaited at time 10 end at 12, later if the time scale
    // drops.
    Suspend(h, RoutineWait::Kind::ScaledTime, World::Current().time + seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::RealTime, World::Current().unscaledTime + seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    Suspend(h, RoutineWait::Kind::Condition);
    // Takes over the raw pointer and clears the member, so the function is freed once here; the
    // object can be awaited only once.
    std::unique_ptr<std::function<bool()>> condition(condition_);
    condition_ = nullptr;
    h.promise().wait.condition = std::move(*condition);
}

}  // namespace engine
