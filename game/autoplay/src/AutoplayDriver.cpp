// The bot as the main loop's frame driver.
#include "game/autoplay/AutoplayDriver.h"

#include "Bot.h"

namespace game::autoplay {

AutoplayDriver::AutoplayDriver(engine::World& world, engine::PlayInput& input,
                               AutoplayOptions options, std::ostream& out)
    : bot_(std::make_unique<Bot>(world, input, std::move(options), out)) {}

// Defined where Bot.h is included, since destroying the owned Bot needs its complete type.
AutoplayDriver::~AutoplayDriver() = default;

// The argument goes unused: the bot works on the world it was given at construction.
void AutoplayDriver::BeforeFrame(engine::World& /*world*/) {
    bot_->BeforeFrame();
}

void AutoplayDriver::RunEnded() {
    bot_->RunEnded();
}

bool AutoplayDriver::Succeeded() const {
    return bot_->Succeeded();
}

// Refers into the bot itself, so it must not outlive this driver.
RunSummary& AutoplayDriver::Summary() {
    return bot_->Summary();
}

}  // namespace game::autoplay
