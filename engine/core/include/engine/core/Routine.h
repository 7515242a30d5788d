#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Component;

/// Shared between a running routine and the handles to it: true once it has finished or
/// was stopped.
struct RoutineStatus {
    bool done = false;
};

/// What a suspended routine waits for. Every wait lasts at least until the next frame.
struct RoutineWait {
    enum class Kind { Frame, ScaledTime, RealTime, Condition };
    Kind kind = Kind::Frame;
    std::int64_t suspendedFrame = 0;
    double until = 0;                 // for the two time kinds: the clock value to reach
    std::function<bool()> condition;  // for Kind::Condition
};

/// A step routine: a C++20 coroutine owned by a component and resumed by the world once per
/// frame (after Update, before LateUpdate) when what it waits for has happened.
/// Write routines as member functions or free functions taking their arguments by value;
/// never as lambdas that capture by reference.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::shared_ptr<RoutineStatus> status = std::make_shared<RoutineStatus>();
        Component* owner = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Gives up ownership of the coroutine (the scheduler takes it).
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    /// Awaiting a routine inside another starts it on the same owner and waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle waiter);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// A handle to a started routine: asks whether it still runs, stops it, or awaits its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineStatus> status) : status_(std::move(status)) {}

    bool IsRunning() const { return status_ && !status_->done; }
    explicit operator bool() const { return status_ != nullptr; }
    bool operator==(const RoutineHandle& o) const { return status_ == o.status_; }
    const std::shared_ptr<RoutineStatus>& Status() const { return status_; }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineStatus> status_;
};

/// Awaitable: resume on the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Awaitable: resume once this many scaled seconds have passed (a time scale of 0 holds it).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Awaitable: resume once this many real seconds have passed, whatever the time scale.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Awaitable: resume on the first frame (after this one) on which the condition holds. The
/// condition is checked once per frame; it must not capture locals of the routine by reference
/// unless they live in the routine's own frame (they do: captured `this` or values are fine).
/// Only for co_await. It holds nothing that needs destroying (the routine takes the condition
/// when it suspends), because g++ 12 runs the destructors of a co_await expression's
/// temporaries twice, once on storage never constructed. For the same reason a condition
/// written inside the co_await expression may capture only `this` and plain values (pointers,
/// numbers); one that captures a Ref, a shared_ptr or a string must be a named local first.
struct WaitUntil {
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, WaitUntil>)
        WaitUntil(F&& condition)  // NOLINT: implicit on purpose, WaitUntil{lambda}
        : condition_(new std::function<bool()>(std::forward<F>(condition))) {}
    WaitUntil(const WaitUntil&) = delete;
    WaitUntil& operator=(const WaitUntil&) = delete;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    std::function<bool()>* condition_;  // owned until await_suspend hands it to the routine
};

/// Awaitable for any operation with an `IsDone()` query (scene loads, HTTP requests, tweens).
template <class Operation>
WaitUntil WaitFor(std::shared_ptr<Operation> operation) {
    return WaitUntil{[op = std::move(operation)] { return !op || op->IsDone(); }};
}

}  // namespace engine
