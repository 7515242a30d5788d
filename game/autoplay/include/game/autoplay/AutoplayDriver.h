#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/playscript/PlayInput.h"
#include "game/autoplay/RunSummary.h"

namespace game::autoplay {

/// What a run of the bot plays.
struct AutoplayOptions {
    /// Working days to play, then log out; 0 plays the whole run (day 30 or the second
    /// session complete) to its final submission.
    int days = 0;
    /// Seeds the bot's choices (answers, assists).
    unsigned seed = 0;
    /// The account of the first sign-in.
    std::string employeeNumber = "1000001";
    std::string password = "demo1234";
    /// Where a stall's screenshot goes (in a window).
    std::string stallScreenshot = "autoplay-stall.png";
};

class Bot;

/// The autoplay bot as the main loop's frame driver: from the splash through the sign-in,
/// every working day (walks to characters, conversations with answers chosen by a seeded
/// policy, minigames, trips, day reports, the session change) to the final submission and the
/// log-out, only through input a player could give: taps, drags and typed text on the screen.
/// It reads the game's state to decide. When nothing on screen changes for 30 s of game time,
/// or a popup it does not know opens, it reports what it saw and stops the run as failed.
class AutoplayDriver final : public engine::FrameDriver {
public:
    /// `input` and `out` must outlive the driver.
    AutoplayDriver(engine::World& world, engine::PlayInput& input, AutoplayOptions options,
                   std::ostream& out);
    ~AutoplayDriver() override;

    void BeforeFrame(engine::World& world) override;
    /// Tells the driver the main loop stopped; a run cut short counts as failed.
    void RunEnded();

    /// The run reached its end (the final log-out, or the days asked for).
    bool Succeeded() const;
    /// What the run did; the server's view is the caller's to add.
    RunSummary& Summary();

private:
    std::unique_ptr<Bot> bot_;
};

}  // namespace game::autoplay
