// The bot's decisions: what the screen shows first, else the next goal on the map.
#include "Bot.h"

#include <ostream>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiQuery.h"
#include "game/core/DayCycle.h"
#include "game/core/GameData.h"
#include "game/world/BaseNPCInteraction.h"
#include "game/world/NPC.h"

namespace game::autoplay {

namespace UiQuery = engine::ui::UiQuery;

namespace {

/// Game seconds without any change on screen that count as a stall.
constexpr double kStallSeconds = 30;
/// Frames between two looks at the whole screen for the stall watch.
constexpr std::int64_t kWatchFrames = 30;
/// Game seconds between two looks at the screen while nothing is to be done.
constexpr double kIdleLookSeconds = 0.05;
/// Pause after a tap on a window's button, so that its animation has started.
constexpr double kPanelPause = 0.3;
/// Seconds given to reach a character before the bot tries another.
constexpr double kTargetSeconds = 12;
/// Seconds on a map with nobody to talk to before the bot travels, and the least time
/// between two such trips (passers-by come and go meanwhile).
constexpr double kIdleSeconds = 5;
constexpr double kIdleTripSeconds = 20;
/// Minutes of the day after which the bot takes the day's trip to the other map.
constexpr int kTripAfterMinutes = 240;

/// What the retry assist says after a wrong answer.
constexpr const char* kRetryMessage = "Anda salah,coba sekali lagi";

const char* const kLoadingCovers[] = {"loadingDefault", "loadingScroll", "loadingWeek",
                                      "loadingDay"};

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

Bot::Bot(engine::World& world, engine::PlayInput& input, AutoplayOptions options, std::ostream& out)
    : world_(world),
      input_(input),
      options_(std::move(options)),
      out_(out),
      screen_(world),
      hands_(input),
      policy_(options_.seed),
      walker_(world, hands_),
      minigames_(world, hands_) {}

void Bot::BeforeFrame() {
    if (world_.frameCount == 0) {
        // Without a window nothing else routes pointers to the interface.
        engine::ui::EventSystem::Of(world_);
    }
    if (state_ != State::Running) {
        return;
    }
    if (hands_.Busy()) {
        hands_.Step();
        return;
    }
    now_ = world_.unscaledTime;
    if (stallScreenshot_) {
        std::optional<engine::Status> saved = input_.ScreenshotResult();
        if (saved) {
            out_ << "autoplay: screenshot " << options_.stallScreenshot
                 << (*saved ? " saved" : " not saved: " + saved->Message()) << "\n";
            state_ = State::Failed;
            world_.Service<engine::Platform>().RequestQuit();
        }
        return;
    }
    if (WatchStall(now_)) {
        return;
    }
    if (now_ < resumeAt_) {
        return;
    }
    Decide(now_);
    if (!hands_.Busy() && resumeAt_ <= now_) {
        // Nothing to do this frame: the next look a few frames on is soon enough, and a look
        // at the whole interface is not free.
        resumeAt_ = now_ + kIdleLookSeconds;
    }
}

bool Bot::WatchStall(double now) {
    if (world_.frameCount % kWatchFrames != 0) {
        return false;
    }
    std::size_t seen = screen_.Fingerprint();
    engine::Vec3 player;
    // Walking characters change the picture though no text changes.
    for (NPC* npc : world_.FindObjectsOfType<NPC>()) {
        const engine::Vec3 at = npc->Owner().GetTransform().Position();
        seen = seen * 31 +
               std::hash<int>{}(static_cast<int>(at.x * 10) * 7919 + static_cast<int>(at.z * 10));
    }
    if (walker_.PlayerPosition(player)) {
        seen = seen * 31 + std::hash<int>{}(static_cast<int>(player.x * 10) * 7919 +
                                            static_cast<int>(player.z * 10));
    }
    if (seen != fingerprint_) {
        fingerprint_ = seen;
        changedAt_ = now;
        return false;
    }
    if (now - changedAt_ < kStallSeconds) {
        return false;
    }
    Fail("nothing on screen changed for 30 s");
    return true;
}

void Bot::Fail(const std::string& what) {
    out_ << "autoplay: stalled at " << now_ << " s (frame " << world_.frameCount << "): " << what
         << "\n"
         << screen_.Dump() << std::flush;
    if (input_.CanScreenshot()) {
        input_.RequestScreenshot(options_.stallScreenshot);
        stallScreenshot_ = true;
        return;
    }
    state_ = State::Failed;
    world_.Service<engine::Platform>().RequestQuit();
}

void Bot::Finish() {
    state_ = State::Done;
    world_.Service<engine::Platform>().RequestQuit();
}

void Bot::RunEnded() {
    if (state_ == State::Running) {
        out_ << "autoplay: the run stopped before the bot finished (frame " << world_.frameCount
             << ")\n"
             << screen_.Dump();
        state_ = State::Failed;
    }
}

bool Bot::TapWidget(std::string_view name, double pauseSeconds) {
    std::optional<engine::Vec2> at = screen_.Tappable(name);
    if (!at) {
        return false;
    }
    hands_.Tap(*at);
    resumeAt_ = now_ + pauseSeconds;
    return true;
}

void Bot::Observe() {
    GameData& model = GameData::Instance();
    if (!signedIn_ || model.PlayerStats.empty()) {
        return;
    }
    if (model.SessionId > lastSession_ && lastSession_ > 0) {
        ++summary_.sessionChanges;
        lastAnswered_ = 0;
    }
    lastSession_ = model.SessionId;
    if (model.AnsweredQuestion > lastAnswered_) {
        summary_.conversations += model.AnsweredQuestion - lastAnswered_;
    }
    lastAnswered_ = model.AnsweredQuestion;
    if (model.CurrentDay != lastDay_) {
        lastDay_ = model.CurrentDay;
        tripToday_ = false;
        minigameToday_ = false;
        skipped_.clear();
        target_ = nullptr;
    }
    if (!model.LastLoadedMap.empty() && model.LastLoadedMap != lastMap_) {
        if (tripPending_) {
            ++summary_.trips;
            tripPending_ = false;
        }
        lastMap_ = model.LastLoadedMap;
        skipped_.clear();
        target_ = nullptr;
        walker_.Reset();
    }
    if (options_.days > 0 && model.CurrentDay > options_.days) {
        wantLogout_ = true;
    }
    if (wantLogout_ || runOver_) {
        // The log-out empties the model: the summary keeps what the run ended with.
        return;
    }
    summary_.coins = model.Coins;
    summary_.categories.clear();
    for (const auto& stat : model.PlayerStats) {
        if (stat) {
            summary_.categories.emplace_back(stat->DisplayName, stat->Value);
        }
    }
}

void Bot::Decide(double now) {
    Observe();
    if (Popups() || SignIn()) {
        return;
    }
    for (const char* cover : kLoadingCovers) {
        if (screen_.Shown(cover)) {
            return;
        }
    }
    for (engine::Scene* scene : world_.Scenes().LoadedScenes()) {
        if (StartsWith(scene->Name(), "Minigame_")) {
            if (minigameScene_ != scene->Name()) {
                minigameScene_ = scene->Name();
                minigames_.Reset();
            }
            if (auto result = minigames_.Play(scene->Name(), now)) {
                summary_.minigames.push_back(*result);
                minigamesPlayed_.insert(result->id);
                minigameToday_ = true;
            }
            return;
        }
    }
    minigameScene_.clear();
    if (DayReport() || Windows() || Conversation(now) || Transport()) {
        return;
    }
    OnTheMap(now);
}

bool Bot::SignIn() {
    if (!screen_.SceneLoaded("TitleScene") && !screen_.SceneLoaded("SplashScreen")) {
        return false;
    }
    if (runOver_) {
        summary_.loggedOut = true;
        Finish();
        return true;
    }
    if (screen_.Shown("PasswordPanel")) {
        if (screen_.Text("passwordField") != options_.password) {
            if (auto field = screen_.Tappable("passwordField")) {
                hands_.Type(*field, options_.password);
            }
        } else if (TapWidget("Masuk", 1)) {
            signedIn_ = true;
        }
        return true;
    }
    if (screen_.Shown("NumberPanel")) {
        if (screen_.Text("numberField") == options_.employeeNumber) {
            TapWidget("Lanjut", kPanelPause);
        } else if (auto field = screen_.Tappable("numberField")) {
            hands_.Type(*field, options_.employeeNumber);
        }
        return true;
    }
    // The title takes taps a moment after its prompt shows: tap until the form opens.
    TapWidget("TapToStart", 0.5);
    return true;
}

bool Bot::Popups() {
    if (engine::SceneObject* confirm = screen_.Shown("popupConfirmPanel")) {
        (void)confirm;
        const std::string text = screen_.Text("popupConfirmText");
        if (wantLogout_ && text == "Apakah anda yakin ingin log out dari akun ini?") {
            if (TapWidget("popupConfirmOk", kPanelPause)) {
                runOver_ = true;
            }
            return true;
        }
        if (StartsWith(text, "Pindah ke map ")) {
            // A trip portal walked into on the way: taken when a trip is due, else declined.
            const bool due = !tripToday_ && GameData::Instance().CurrentEnergy >= kTripAfterMinutes;
            if (TapWidget(due ? "popupConfirmOk" : "popupConfirmCancel", kPanelPause) && due) {
                tripPending_ = true;
                tripToday_ = true;
            }
            return true;
        }
        Fail("a question it does not know: \"" + text + "\"");
        return true;
    }
    if (screen_.Shown("popupPanel")) {
        const std::string text = screen_.Text("popupText");
        const bool final = text == DayEndMessage(DayEndOutcome::EndOfRun) ||
                           text == DayEndMessage(DayEndOutcome::AssessmentComplete);
        if (text == kRetryMessage) {
            // The retry assist caught a wrong answer: the question comes again.
            TapWidget("popupOk", kPanelPause);
            return true;
        }
        if (!final) {
            Fail("a popup it does not know: \"" + text + "\"");
            return true;
        }
        if (TapWidget("popupOk", kPanelPause)) {
            summary_.finalSubmission = true;
            runOver_ = true;
        }
        return true;
    }
    return false;
}

bool Bot::DayReport() {
    if (!screen_.Shown("dayReportPanel")) {
        return false;
    }
    if (TapWidget("dayReportConfirm", kPanelPause)) {
        const int day = GameData::Instance().CurrentDay;
        if (day != lastReportedDay_) {
            lastReportedDay_ = day;
            ++summary_.dayReports;
            summary_.days = summary_.dayReports;
        }
    }
    return true;
}

bool Bot::Windows() {
    if (screen_.Shown("weeklyPanel")) {
        TapWidget("weeklyOk", kPanelPause);
        return true;
    }
    if (screen_.Shown("tutorialPanel")) {
        TapWidget("tutorialClose", kPanelPause);
        return true;
    }
    if (screen_.Shown("visionPanel")) {
        TapWidget("visionClose", kPanelPause);
        return true;
    }
    if (screen_.Shown("settingPanel")) {
        // Only opened to log out.
        TapWidget(wantLogout_ ? "logoutButton" : "settingButton", kPanelPause);
        return true;
    }
    if (screen_.Shown("InteractionWindow")) {
        // A tap meant for one character may reach another standing in front of it.
        const bool meant = target_ && screen_.Text("interactionName") == target_->Data->Name;
        TapWidget(meant ? "interactionConfirm" : "interactionCancel", kPanelPause);
        return true;
    }
    return false;
}

bool Bot::Transport() {
    if (screen_.Shown("transportConfirm")) {
        if (TapWidget("transportOk", kPanelPause)) {
            tripPending_ = true;
            tripToday_ = true;
        }
        return true;
    }
    if (!screen_.Shown("transportPanel")) {
        return false;
    }
    // The current map's button is off: the other one is the trip.
    if (!TapWidget("transportDocks", kPanelPause) && !TapWidget("transportOffice", kPanelPause)) {
        TapWidget("transportClose", kPanelPause);
    }
    return true;
}

bool Bot::WantsMinigame(const std::string& id) const {
    return !minigameToday_ && minigamesPlayed_.count(id) == 0;
}

void Bot::ChooseTarget(double now) {
    engine::Vec3 player;
    if (!walker_.PlayerPosition(player)) {
        return;
    }
    NPC* best = nullptr;
    bool bestIsGame = false;
    float bestDistance = 0;
    for (NPC* npc : world_.FindObjectsOfType<NPC>()) {
        if (!npc->IsActiveAndEnabled() || npc->ignorePlayer || !npc->Interaction ||
            skipped_.count(npc)) {
            continue;
        }
        // The others on the office wait until the player has met the receptionist.
        if (npc->IsReceptionist && !GameData::Instance().hasTalkToReceptionist) {
            target_ = npc;
            targetSince_ = now;
            walker_.Reset();
            return;
        }
        if (npc->IsReceptionist || !npc->IsInteractable()) {
            continue;
        }
        const auto type = npc->Interaction->CharacterType;
        const bool game = type == BaseNPCInteraction::NPCType::MINIGAME;
        if (game ? !WantsMinigame(npc->Interaction->MinigameID)
                 : type != BaseNPCInteraction::NPCType::GENERIC) {
            continue;
        }
        const float distance =
            engine::Vec3::Distance(player, npc->Owner().GetTransform().Position());
        // A minigame still to play comes first, then the nearest character.
        if (!best || (game && !bestIsGame) || (game == bestIsGame && distance < bestDistance)) {
            best = npc;
            bestIsGame = game;
            bestDistance = distance;
        }
    }
    target_ = best;
    targetSince_ = now;
    walker_.Reset();
}

void Bot::OnTheMap(double now) {
    if (!screen_.Shown("coinValue")) {
        return;
    }
    if (wantLogout_) {
        TapWidget("settingButton", kPanelPause);
        return;
    }
    const GameData& model = GameData::Instance();
    if (!tripToday_ && model.CurrentEnergy >= kTripAfterMinutes) {
        TapWidget("mapButton", kPanelPause);
        return;
    }
    const bool targetOpen = target_ && (target_->IsInteractable() ||
                                        (target_->IsReceptionist && !model.hasTalkToReceptionist));
    if (!targetOpen || now - targetSince_ > kTargetSeconds) {
        if (targetOpen) {
            skipped_.insert(target_.Get());
        }
        ChooseTarget(now);
    }
    if (!target_) {
        // Nobody left here: the other map, once a while has passed (passers-by come and go).
        if (noTargetSince_ < 0) {
            noTargetSince_ = now;
        } else if (now - noTargetSince_ > kIdleSeconds && now - lastIdleTrip_ > kIdleTripSeconds) {
            noTargetSince_ = -1;
            lastIdleTrip_ = now;
            TapWidget("mapButton", kPanelPause);
        }
        return;
    }
    noTargetSince_ = -1;
    switch (walker_.Approach(*target_, now)) {
        case WorldWalker::Move::TappedCharacter:
            resumeAt_ = now + kPanelPause;
            break;
        case WorldWalker::Move::NoWay:
            skipped_.insert(target_.Get());
            target_ = nullptr;
            if (walker_.HeldFast()) {
                // The avatar cannot leave the spot it stands on: a trip takes it away.
                TapWidget("mapButton", kPanelPause);
            }
            break;
        default:
            break;
    }
}

}  // namespace game::autoplay
