#pragma once

#include <iosfwd>
#include <set>
#include <string>

#include "AnswerPolicy.h"
#include "Hands.h"
#include "MinigameStrategies.h"
#include "Screen.h"
#include "WorldWalker.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/playscript/PlayInput.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/RunSummary.h"

namespace game {
class NPC;
}

namespace game::autoplay {

/// The bot's state and its goals, one decision a frame when its hands are free: whatever the
/// screen shows first (a popup, the sign-in, a loading cover, a minigame, a report, a window,
/// a conversation), else the next goal on the map (a trip, the next character).
class Bot {
public:
    Bot(engine::World& world, engine::PlayInput& input, AutoplayOptions options, std::ostream& out);

    void BeforeFrame();
    void RunEnded();
    bool Succeeded() const { return state_ == State::Done; }
    RunSummary& Summary() { return summary_; }

private:
    enum class State { Running, Done, Failed };

    void Decide(double now);
    void Observe();
    bool WatchStall(double now);
    void Fail(const std::string& what);
    void Finish();

    bool SignIn();
    bool Popups();
    bool Windows();
    bool DayReport();
    bool Conversation(double now);
    bool Transport();
    void OnTheMap(double now);
    void ChooseTarget(double now);
    bool WantsMinigame(const std::string& id) const;
    bool TapWidget(std::string_view name, double pauseSeconds = 0);

    engine::World& world_;
    engine::PlayInput& input_;
    AutoplayOptions options_;
    std::ostream& out_;
    Screen screen_;
    Hands hands_;
    AnswerPolicy policy_;
    WorldWalker walker_;
    MinigameStrategies minigames_;
    RunSummary summary_;
    State state_ = State::Running;

    /// Game time before which the bot makes no decision (the last action takes effect).
    double resumeAt_ = 0;
    double now_ = 0;
    /// The stall watch: the screen's fingerprint and when it last changed.
    std::size_t fingerprint_ = 0;
    double changedAt_ = 0;
    bool stallScreenshot_ = false;

    /// What the bot saw of the model last, to count what changed.
    int lastAnswered_ = 0;
    int lastSession_ = 0;
    int lastDay_ = 0;
    int lastReportedDay_ = 0;
    std::string lastMap_;
    bool tripPending_ = false;
    bool tripToday_ = false;
    bool minigameToday_ = false;
    std::set<std::string> minigamesPlayed_;
    std::string minigameScene_;

    /// The character walked to, since when, and those given up on this map.
    engine::Ref<NPC> target_;
    double targetSince_ = 0;
    std::set<const NPC*> skipped_;
    double noTargetSince_ = -1;
    double lastIdleTrip_ = -1000;

    /// The question being answered: its assist decided, and the assist waiting for its panel.
    bool assistDecided_ = false;
    Assist pendingAssist_ = Assist::None;
    double assistSince_ = 0;

    bool signedIn_ = false;
    /// The run is over: log out (after the days asked for) or wait for the final log-out.
    bool wantLogout_ = false;
    bool runOver_ = false;
};

}  // namespace game::autoplay
