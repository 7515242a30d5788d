#pragma once

#include <cstdint>
#include <memory>

#include "engine/app/AppBackend.h"
#include "engine/core/Result.h"
#include "engine/core/World.h"

namespace engine {

/// How frame times are chosen.
enum class ClockMode {
    RealTime,   ///< measured, paced to the target frame rate
    FixedStep,  ///< always AppOptions::fixedFrameSeconds, as fast as the machine goes
};

/// Options of the main loop.
struct AppOptions {
    ClockMode clock = ClockMode::RealTime;
    /// Seconds of each frame in FixedStep mode (> 0).
    float fixedFrameSeconds = 1.0f / 60;
    /// Stop after this many frames; 0 for no limit.
    std::int64_t maxFrames = 0;
    /// Stop once this many seconds of real frame time have passed (game time without the time
    /// scale, so a paused minigame does not stall it); 0 for no limit.
    double maxSeconds = 0;
    /// RealTime: a longer frame (a stall, a debugger stop) counts as this many seconds.
    float maxFrameSeconds = 0.25f;
    /// FixedStep: after each frame the requests in flight are run to their answers, so that
    /// an answer always arrives on the frame after its request and a run repeats exactly
    /// (instead of a frame lasting its real time while a request is in flight).
    bool awaitNetwork = false;
};

/// Frames per second of the platform default target frame rate (-1) on desktop.
constexpr int kDefaultFrameRate = 60;

/// Where real time comes from; tests replace it.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    /// Seconds from an arbitrary start, never decreasing.
    virtual double Now() = 0;
    /// Returns once Now() has reached `seconds` (at once when it has).
    virtual void SleepUntil(double seconds) = 0;
};

/// The system's steady clock.
class SteadyClock : public FrameClock {
public:
    double Now() override;
    void SleepUntil(double seconds) override;
};

/// Acts at the start of every frame, before the backend's events are polled, so that what it
/// feeds the input is seen by the same frame as the events that follow it (a play script).
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    virtual void BeforeFrame(World& world) = 0;
};

/// The main loop: each frame polls the backend, steps the world and presents, until the
/// application quits or a limit of the options is reached; then the backend is closed and
/// the preferences are saved. The world gets its input system (InstallInput).
class App {
public:
    App(World& world, std::unique_ptr<AppBackend> backend, AppOptions options,
        std::unique_ptr<FrameClock> clock = std::make_unique<SteadyClock>());

    /// Runs to the end. Fails when the backend cannot open or the preferences cannot be saved.
    Status Run();
    std::int64_t FramesRun() const { return frames_; }
    /// Sets the driver called at the start of every frame (nullptr: none); not owned.
    void SetFrameDriver(FrameDriver* driver) { driver_ = driver; }

private:
    bool LimitReached() const;
    double FramePeriod() const;
    bool WaitsForNetwork() const;

    World& world_;
    std::unique_ptr<AppBackend> backend_;
    AppOptions options_;
    std::unique_ptr<FrameClock> clock_;
    FrameDriver* driver_ = nullptr;
    std::int64_t frames_ = 0;
};

}  // namespace engine
