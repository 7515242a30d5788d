// A conversation as a player has it: lines tapped through, questions answered by the policy,
// an assist bought now and then.
#include <vector>

#include "Bot.h"
#include "engine/ui/UiQuery.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/dialogue/DialogueManager.h"

namespace game::autoplay {

namespace {

/// Seconds an assist's panel is given to open before the bot answers without it.
constexpr double kAssistPanelSeconds = 1;
constexpr double kChoicePause = 0.2;

const char* const kAssistButtons[] = {"", "AssistEliminate", "AssistRetry", "AssistAsk"};

}  // namespace

bool Bot::Conversation(double now) {
    if (!screen_.Shown("DialoguePanel")) {
        return false;
    }
    DialogueManager* dialogue = GameManager::Instance().DialogueManager.Get();
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        if (screen_.Tappable("Choice" + std::to_string(i))) {
            shown.push_back(i);
        }
    }
    if (shown.empty()) {
        assistDecided_ = false;
        pendingAssist_ = Assist::None;
        // A tap finishes the line being typed; the next one advances.
        TapWidget("LineBox");
        return true;
    }
    if (pendingAssist_ != Assist::None) {
        if (TapWidget(kAssistButtons[static_cast<int>(pendingAssist_)], kChoicePause)) {
            ++summary_.assistsBought;
            pendingAssist_ = Assist::None;
        } else if (now - assistSince_ > kAssistPanelSeconds) {
            pendingAssist_ = Assist::None;
        }
        return true;
    }
    if (!assistDecided_) {
        assistDecided_ = true;
        const GameData& model = GameData::Instance();
        std::vector<Assist> affordable;
        if (dialogue && screen_.Tappable("dlgAssist")) {
            if (!model.hasUsedFirstAssist && model.Coins >= dialogue->firstAssistCost) {
                affordable.push_back(Assist::Eliminate);
            }
            if (!model.hasUsedSecondAssist && model.Coins >= dialogue->secondAssistCost) {
                affordable.push_back(Assist::Retry);
            }
            if (!model.hasUsedThirdAssist && model.Coins >= dialogue->thirdAssistCost) {
                affordable.push_back(Assist::Ask);
            }
        }
        Assist assist = policy_.ChooseAssist(affordable);
        if (assist != Assist::None && TapWidget("dlgAssist", kChoicePause)) {
            pendingAssist_ = assist;
            assistSince_ = now;
            return true;
        }
    }
    if (screen_.Shown("AssistPanel")) {
        // Closed again before answering, as its button toggles it.
        TapWidget("dlgAssist", kChoicePause);
        return true;
    }
    const int correct = dialogue ? dialogue->correctOptionIndex : -1;
    const int chosen = policy_.ChooseAnswer(shown, correct);
    if (TapWidget("Choice" + std::to_string(chosen), kChoicePause) && correct >= 0) {
        ++(chosen == correct ? summary_.answersRight : summary_.answersWrong);
    }
    assistDecided_ = false;
    return true;
}

}  // namespace game::autoplay
