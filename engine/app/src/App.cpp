/*
 * Runs the world frame by frame, taking each frame's length either from a clock or from a fixed
 * step. Within a frame the order is driver, backend events, world step, present, then a wait that
 * depends on the clock mode. A quit request or a reached limit ends the loop, after which the
 * backend is closed and the preferences are saved.
 */
#include "engine/app/App.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"

namespace engine {

double SteadyClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::SleepUntil(double seconds) {
    double wait = seconds - Now();
    if (wait > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

App::App(World& world, std::unique_ptr<AppBackend> backend, AppOptions options,
         std::unique_ptr<FrameClock> clock)
    : world_(world), backend_(std::move(backend)), options_(options), clock_(std::move(clock)) {
    InstallInput(world_);
}

bool App::LimitReached() const {
    // A little slack so that a limit of whole seconds is not missed by rounding of the frame
    // times.
    constexpr double kSlack = 1e-6;
    return (options_.maxFrames > 0 && frames_ >= options_.maxFrames) ||
           (options_.maxSeconds > 0 && world_.unscaledTime + kSlack >= options_.maxSeconds);
}

// Also false when the world has no HttpClient, which is why Run can use the system without a null
// check after this.
bool App::WaitsForNetwork() const {
    const HttpClient* http = world_.GetSystem<HttpClient>();
    return http && http->Pending() > 0;
}

// A rate of 0 or below selects the default, giving 1/60 second. It is read anew for each wait, so
// a changed rate takes effect while running.
double App::FramePeriod() const {
    int rate = world_.Service<Platform>().TargetFrameRate();
    return 1.0 / (rate > 0 ? rate : kDefaultFrameRate);
}

Status App::Run() {
    Platform& platform = world_.Service<Platform>();
    // A failed open ends the run here, with neither Close nor SavePrefs called.
    if (Status opened = backend_->Open(world_); !opened) {
        return opened;
    }
    // Placed one period back so that the first measured frame lasts about a normal frame instead
    // of almost 0.
    double previousStart = clock_->Now() - FramePeriod();
    while (!LimitReached()) {
        double start = clock_->Now();
        float seconds =
            options_.clock == ClockMode::FixedStep
                ? options_.fixedFrameSeconds
                : static_cast<float>(std::clamp(start - previousStart, 0.0,
                                                static_cast<double>(options_.maxFrameSeconds)));
        previousStart = start;
        if (driver_) {
            driver_->BeforeFrame(world_);
        }
        backend_->PollEvents(world_);
        // A quit that arrives with the events ends the run before another step; the check after
        // Present catches one made by the game, whose frame is still shown and counted.
        if (platform.QuitRequested()) {
            break;
        }
        world_.Step(seconds);
        backend_->Present(world_);
        ++frames_;
        if (platform.QuitRequested()) {
            break;
        }
        if (options_.clock == ClockMode::RealTime) {
            // The wait is measured from the frame's start, so the work done counts toward the
            // period: 5 ms of work in a 16.7 ms frame leaves about 11.7 ms.
            clock_->SleepUntil(start + FramePeriod());
        } else if (options_.awaitNetwork && WaitsForNetwork()) {
            world_.GetSystem<HttpClient>()->FinishPending();
        } else if (WaitsForNetwork()) {
            // A server answers in real time: while a request is in flight a fixed step lasts
            // its time, so that a wait of N seconds gives the server N seconds, as in play.
            clock_->SleepUntil(start + options_.fixedFrameSeconds);
        }
    }
    backend_->Close(world_);
    Status saved = platform.SavePrefs();
    if (!saved) {
        Log::Error("Preferences not saved: " + saved.Message());
    }
    return saved;
}

}  // namespace engine
