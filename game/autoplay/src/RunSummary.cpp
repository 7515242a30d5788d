// The summary printed at the end of a run.
#include "game/autoplay/RunSummary.h"

#include <ostream>

namespace game::autoplay {

// Every line starts with "autoplay:", and the deeper-indented lines detail the count or total
// printed above them. The server part comes last because it may end the method early.
void RunSummary::Print(std::ostream& out) const {
    out << "autoplay: days " << days << ", day reports " << dayReports << "\n"
        << "autoplay: conversations " << conversations << ", answers right " << answersRight
        << ", wrong " << answersWrong << ", assists bought " << assistsBought << "\n"
        << "autoplay: trips " << trips << ", session changes " << sessionChanges
        << ", final submission " << (finalSubmission ? "yes" : "no") << ", logged out "
        << (loggedOut ? "yes" : "no") << "\n"
        << "autoplay: minigames " << minigames.size() << "\n";
    for (const MinigameResult& game : minigames) {
        out << "autoplay:   " << game.id << " score " << game.score << ", coins " << game.coins
            << "\n";
    }
    out << "autoplay: coins " << coins << "\n";
    for (const auto& [name, value] : categories) {
        out << "autoplay:   " << name << ": " << value << "\n";
    }
    // An unset list means the server was not read, which differs from a set but empty one: that
    // goes on and prints "holds 0 session(s)".
    if (!server) {
        out << "autoplay: server: not read (a server of a client configuration)\n";
        return;
    }
    out << "autoplay: server holds " << server->size() << " session(s) of " << account << "\n";
    for (const StoredSession& stored : *server) {
        out << "autoplay:   event " << stored.eventId << " session " << stored.sessionId
            << ": scores ";
        // Unset points print "none", while a set but empty list leaves nothing after "scores ".
        if (stored.points) {
            for (std::size_t k = 0; k < stored.points->size(); ++k) {
                // The space goes before each score but the first, so 5, 0 and 7 print as "5 0 7"
                // with no trailing space.
                out << (k ? " " : "") << (*stored.points)[k];
            }
        } else {
            out << "none";
        }
        out << ", play session " << (stored.playSessionStored ? "stored" : "none") << "\n";
    }
}

}  // namespace game::autoplay
