// The bot's answers and assists.
#include "AnswerPolicy.h"

#include <algorithm>

namespace game::autoplay {

int AnswerPolicy::Percent() {
    return std::uniform_int_distribution<int>(0, 99)(rng_);
}

Assist AnswerPolicy::ChooseAssist(const std::vector<Assist>& affordable) {
    // With nothing affordable the roll is skipped and the generator does not advance; otherwise
    // rolls 0 to 14 go on to pick an assist and 15 to 99 buy none.
    if (affordable.empty() || Percent() >= kAssistPercent) {
        return Assist::None;
    }
    std::uniform_int_distribution<std::size_t> pick(0, affordable.size() - 1);
    return affordable[pick(rng_)];
}

int AnswerPolicy::ChooseAnswer(const std::vector<int>& shown, int correct) {
    if (shown.empty()) {
        return -1;
    }
    const bool correctShown = std::find(shown.begin(), shown.end(), correct) != shown.end();
    // A `correct` of -1, which the conversation passes when it has no dialogue manager, ends here
    // too.
    if (!correctShown) {
        return shown.front();
    }
    // A lone correct choice must return here: the list of wrong ones would be empty and its size
    // minus one would wrap around.
    if (shown.size() == 1 || Percent() < kRightPercent) {
        return correct;
    }
    std::vector<int> wrong;
    std::copy_if(shown.begin(), shown.end(), std::back_inserter(wrong),
                 [correct](int i) { return i != correct; });
    std::uniform_int_distribution<std::size_t> pick(0, wrong.size() - 1);
    return wrong[pick(rng_)];
}

}  // namespace game::autoplay
