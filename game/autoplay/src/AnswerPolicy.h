#pragma once

#include <random>
#include <vector>

namespace game::autoplay {

/// Which assist the bot buys before it answers, if any.
enum class Assist { None, Eliminate, Retry, Ask };

/// How the bot answers a question: mostly the correct answer, sometimes a wrong one, and now
/// and then an assist while the coins allow it. Seeded, so a run repeats.
class AnswerPolicy {
public:
    explicit AnswerPolicy(unsigned seed) : rng_(seed) {}

    /// The assist to buy for this question: `affordable` lists the ones the coins and the
    /// day allow (in the order Eliminate, Retry, Ask).
    Assist ChooseAssist(const std::vector<Assist>& affordable);
    /// The answer to pick among the shown choices (indexes into the choice buttons):
    /// `correct` when it is one of them, else the first.
    int ChooseAnswer(const std::vector<int>& shown, int correct);

private:
    /// Percent of questions answered right, and of questions an assist is bought for.
    static constexpr int kRightPercent = 80;
    static constexpr int kAssistPercent = 15;

    int Percent();

    std::mt19937 rng_;
};

}  // namespace game::autoplay
