#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace game::autoplay {

/// One minigame the bot played, with the score its game-over panel showed.
struct MinigameResult {
    std::string id;
    std::string score;
    std::string coins;
};

/// One session's results as the server stored them.
struct StoredSession {
    std::int64_t eventId = 0;
    std::int64_t sessionId = 0;
    /// The five category scores of the latest score submission, when there is one.
    std::optional<std::array<std::int64_t, 5>> points;
    /// A play session was submitted for it.
    bool playSessionStored = false;
};

/// What a run of the bot did and what the game and its server made of it.
struct RunSummary {
    int days = 0;
    int conversations = 0;
    int answersRight = 0;
    int answersWrong = 0;
    int assistsBought = 0;
    int trips = 0;
    int dayReports = 0;
    int sessionChanges = 0;
    bool finalSubmission = false;
    bool loggedOut = false;
    std::vector<MinigameResult> minigames;
    int coins = 0;
    /// The five categories: display name and score, in category order.
    std::vector<std::pair<std::string, int>> categories;
    /// The account the server holds the results of, and what it holds (read after the run).
    std::string account;
    std::optional<std::vector<StoredSession>> server;

    /// Prints the summary, one "autoplay: ..." line per item; the same run prints the same.
    void Print(std::ostream& out) const;
};

}  // namespace game::autoplay
