// The three paid assists of an open question: eliminate, retry and ask.
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameData.h"
#include "game/dialogue/DialogueManager.h"
#include "game/ui/UIGeneralController.h"

namespace game {

namespace {

constexpr const char* kNoCorrectAnswer =
    "Correct index answer not detected error out of bound [177]";
constexpr const char* kAssistRefused =
    "Bantuan tidak tersedia untuk pertanyaan ini. Koin Anda tidak berkurang.";

// The price may take the whole balance: 300 coins buy a 300-coin assist and leave 0.
bool CanBuy(int cost, bool used) {
    return GameData::Instance().Coins >= cost && !used;
}

}  // namespace

// Runs on the assist button, after each purchase and when a new line finds the panel open. Since
// it flips the panel, calling it after a purchase closes an open panel, and it also refreshes the
// coin text and the three buttons.
void DialogueManager::ToggleAssistOptions() {
    if (!assistPanel) {
        engine::Log::Warning("[Dialogue Manager] Assist panel has not been assigned.");
        return;
    }
    assistPanel->SetActive(!assistPanel->ActiveSelf());
    UpdateCoinDialogDisplay();
    const GameData& model = GameData::Instance();
    bool used[3] = {model.hasUsedFirstAssist, model.hasUsedSecondAssist, model.hasUsedThirdAssist};
    if (!TargetNPCData) {
        engine::Log::Warning(
            "[Dialogue Manager] Assist panel has not been assigned, using global constraints");
        used[0] = FirstAssistUsed;
        used[1] = SecondAssistUsed;
        used[2] = ThirdAssistUsed;
    }
    // Same order as `used`: eliminate, retry, ask. An unassigned button is a null entry and is
    // skipped below.
    engine::ui::Button* buttons[3] = {helpButtonEliminate.Get(), helpButtonRetry.Get(),
                                      helpButtonAsk.Get()};
    for (int i = 0; i < 3; ++i) {
        if (buttons[i]) {
            buttons[i]->SetInteractable(!used[i]);
        }
    }
}

// Guards the eliminate and ask purchases. Besides the range check, the button must be active, so
// before ShowChoices has put the answers on screen, or when the index is -1, the assist is refused
// without spending coins.
bool DialogueManager::CorrectIndexIsShownChoice() const {
    if (correctOptionIndex < 0 || correctOptionIndex >= static_cast<int>(optionButtons.size())) {
        return false;
    }
    const auto& button = optionButtons[static_cast<std::size_t>(correctOptionIndex)];
    return button && button->Owner().ActiveSelf();
}

// Without a correct answer on the line the assist could only fail: the purchase is refused
// and nothing is spent.
void DialogueManager::RefuseAssist() {
    engine::Log::Warning(std::string("[Dialogue Manager] ") + kNoCorrectAnswer);
    if (UIPopup* popup = UIGeneralController::GetUIPopup()) {
        popup->Show(kAssistRefused, nullptr);
    }
}

// The checks come before any change, so a refusal leaves both coins and flag untouched. The flag
// and the coins are updated before ToggleAssistOptions, which reads them to redraw the balance and
// disable the used button.
void DialogueManager::ActivateFirstAssist() {
    GameData& model = GameData::Instance();
    if (!CanBuy(firstAssistCost, model.hasUsedFirstAssist)) {
        return;
    }
    if (!CorrectIndexIsShownChoice()) {
        RefuseAssist();
        return;
    }
    model.hasUsedFirstAssist = true;
    EliminateAnswer();
    model.Coins -= firstAssistCost;
    ToggleAssistOptions();
}

void DialogueManager::EliminateAnswer() {
    if (correctOptionIndex < 0 || correctOptionIndex >= static_cast<int>(optionButtons.size())) {
        if (UIPopup* popup = UIGeneralController::GetUIPopup()) {
            popup->Show(kNoCorrectAnswer, nullptr);
        }
        return;
    }
    // Only a wrong answer the player can see is worth the coins.
    std::vector<std::size_t> wrong;
    // Collects positions of shown wrong answers. With four buttons shown and correct index 1,
    // `wrong` is {0, 2, 3}.
    for (std::size_t i = 0; i < optionButtons.size(); ++i) {
        const auto& button = optionButtons[i];
        if (static_cast<int>(i) != correctOptionIndex && button && button->Owner().ActiveSelf()) {
            wrong.push_back(i);
        }
    }
    if (wrong.empty()) {
        return;
    }
    // The random number is a position in `wrong`, not a button index: with {0, 2, 3}, drawing 1
    // hides button 2.
    engine::ui::Button& button = *optionButtons[wrong[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(wrong.size())))]];
    // The listener goes too, so the hidden answer can no longer be chosen. ShowChoices sets the
    // button up afresh for the next question.
    button.onClick.RemoveAllListeners();
    button.Owner().SetActive(false);
    button.SetInteractable(false);
}

// Buying this changes nothing on screen except the panel: it arms rescueActivated, which
// OnClickChoiceButton reads when an answer is picked.
void DialogueManager::ActivateSecondAssist() {
    GameData& model = GameData::Instance();
    if (!CanBuy(secondAssistCost, model.hasUsedSecondAssist)) {
        return;
    }
    model.hasUsedSecondAssist = true;
    rescueActivated = true;
    model.Coins -= secondAssistCost;
    ToggleAssistOptions();
}

void DialogueManager::ActivateThirdAssist() {
    GameData& model = GameData::Instance();
    if (!CanBuy(thirdAssistCost, model.hasUsedThirdAssist)) {
        return;
    }
    if (!CorrectIndexIsShownChoice()) {
        RefuseAssist();
        return;
    }
    model.hasUsedThirdAssist = true;
    model.Coins -= thirdAssistCost;
    ToggleAssistOptions();
    // The tint comes last and needs the index that CorrectIndexIsShownChoice has just confirmed.
    EliminateTwoAnswers();
}

// Hides nothing, despite the name: it colours the correct button and resets the others to white.
// The tint lasts until ShowChoices whitens the buttons for the next question.
void DialogueManager::EliminateTwoAnswers() {
    if (correctOptionIndex < 0 || correctOptionIndex >= static_cast<int>(optionButtons.size())) {
        correctOptionIndex = 0;
        return;
    }
    static const engine::Color kLightGreen{128 / 255.0f, 1, 128 / 255.0f, 1};
    for (std::size_t i = 0; i < optionButtons.size(); ++i) {
        if (!optionButtons[i]) {
            continue;
        }
        if (auto* image = optionButtons[i]->GetComponent<engine::ui::Image>()) {
            image->color =
                static_cast<int>(i) == correctOptionIndex ? kLightGreen : engine::Color::White();
        }
    }
}

}  // namespace game
