// The dialogue runner: chapters, lines, the typewriter, choices and the per-frame input.
#include "game/dialogue/DialogueManager.h"

#include "LineText.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AssetManager.h"
#include "game/core/AudioManager.h"
#include "game/core/DecimalText.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/dialogue/SpecialDialogueOption.h"
#include "game/hud/UIManager.h"
#include "game/ui/UIGeneralController.h"

namespace game {

namespace {

constexpr const char* kPrefix = "[Dialogue Manager] ";

UIManager* Hud() {
    // The game manager's reference is cast at run time, so callers get nullptr when the HUD is
    // absent or of another type and must check for it.
    return dynamic_cast<UIManager*>(GameManager::Instance().UIManager.Get());
}

void SetShown(engine::SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// Any gender other than "male", including an empty one, takes the female form. For "male" the full
// form is "Bapak" and the short one "Pak".
std::string PronounFor(const std::string& gender, bool full) {
    bool male = ToLowerAscii(gender) == "male";
    if (full) {
        return male ? "Bapak" : "Ibu";
    }
    return male ? "Pak" : "Bu";
}

}  // namespace

void DialogueManager::Awake() {
    // Gives Update an action to run before ProcessChoices has chosen one for a line.
    continueAction = [this] { PlainAdvance(); };
    GameManager::Instance().DialogueManager = this;
}

void DialogueManager::Start() {
    dialogueTags.clear();
    auto connect = [this](engine::Ref<engine::ui::Button>& button, void (DialogueManager::*act)()) {
        if (engine::ui::Button* b = button.Get()) {
            // The listener holds a Ref instead of a bare `this` and tests it on each click, so a
            // button that outlives this component does nothing.
            b->onClick.AddListener([self = engine::Ref<DialogueManager>(this), act] {
                if (self) {
                    (self.Get()->*act)();
                }
            });
        }
    };
    connect(primaryAssistButton, &DialogueManager::ToggleAssistOptions);
    connect(helpButtonAsk, &DialogueManager::ActivateThirdAssist);
    connect(helpButtonEliminate, &DialogueManager::ActivateFirstAssist);
    connect(helpButtonRetry, &DialogueManager::ActivateSecondAssist);
    IntimacyBarSetActive(false, nullptr);
    for (std::size_t i = 0; i < specialOptionButtons.size(); ++i) {
        if (SpecialDialogueOption* option = specialOptionButtons[i].Get()) {
            // `i` is captured by value, so each button keeps its own position; the third one
            // passes 2 to ProcessSpecialOption.
            option->SetupAction([self = engine::Ref<DialogueManager>(this), i] {
                if (self) {
                    self->ProcessSpecialOption(static_cast<int>(i));
                }
            });
        }
    }
}

// While a line is still being revealed this asks RunLine to finish it; the next call, once the
// line is complete, moves the story on.
void DialogueManager::PlainAdvance() {
    if (lineFinishedProcessing) {
        ProcessNextLine();
    } else {
        skipText = true;
    }
}

void DialogueManager::StartChapter(const std::string& scriptName) {
    game::AssetManager* assets = GameManager::Instance().AssetManager.Get();
    if (!assets) {
        return;
    }
    if (auto asset = assets->GetScriptJSON(scriptName)) {
        StartChapter(asset);
    }
}

void DialogueManager::StartChapter() {
    if (scriptJSONAsset) {
        StartChapter(scriptJSONAsset);
    }
}

// The other two overloads end here. Without a HUD or an asset nothing changes, and
// OnDialogueCompleted is not called. Otherwise the order matters: the story is created, leftovers
// are cleared, variables are bound, and then the first line is read, so that line can already
// print the bound values.
void DialogueManager::StartChapter(const engine::Asset<engine::TextAsset>& asset) {
    if (!GameManager::Instance().UIManager || !asset) {
        return;
    }
    chapterName = asset->name;
    auto created = engine::ink::Story::FromJson(asset->text);
    if (!created) {
        // The conversation cannot happen; its starter must still hear that it is over.
        engine::Log::Error(kPrefix + std::string("Unable to load script '") + chapterName +
                           "': " + created.Message());
        // Drops any earlier story, so ScriptStory() gives nullptr while EndStory runs the
        // completion action.
        story.reset();
        IsDialogueRunning = true;
        EndStory();
        return;
    }
    story.emplace(std::move(created).Value());
    dialogueTags.clear();
    // A conversation replaced in the middle leaves no question or assist panel behind.
    HideChoices();
    HideSpecialOptions();
    SetShown(assistPanel.Get(), false);
    SetShown(containerPanel.Get(), true);
    if (UIManager* hud = Hud()) {
        hud->ToggleUIElements(false);
    }

    const GameData& model = GameData::Instance();
    auto bind = [this](const char* name, engine::ink::VariableValue value) {
        // Scripts declare what they print; one that lacks a variable simply does not use it.
        (void)story->SetVariable(name, value);
    };
    bind("player_name", model.PlayerName.empty() ? std::string("Player") : model.PlayerName);
    if (!model.Gender.empty()) {
        bind("p_pronoun", PronounFor(model.Gender, true));
        bind("p_pronoun_mid", PronounFor(model.Gender, false));
    }
    bind("time", model.CurrentEnergy);
    // For a passer-by these variables keep the values the script itself declares.
    if (TargetNPCData && !TargetNPCData->ID.empty()) {
        engine::Log::Info("NPC Data Found.");
        bind("pronoun", PronounFor(TargetNPCData->Gender, true));
        bind("pronoun_mid", PronounFor(TargetNPCData->Gender, false));
        bind("intimacy", TargetNPCData->Intimacy);
        bind("npc_name", TargetNPCData->Name);
    } else {
        engine::Log::Info("NPC Data Not Found.");
    }

    // ProcessNextLine returns at once while this is false, as it would be if the previous
    // conversation was replaced in the middle of a line.
    lineFinishedProcessing = true;
    IsDialogueRunning = true;
    ProcessNextLine();
}

// One step of the story: read a line, start its reveal, run its tags, then decide what the next
// advance does. Calls made while a line is still being revealed are ignored.
void DialogueManager::ProcessNextLine() {
    if (!lineFinishedProcessing || !story) {
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(0);
    }
    // Assists stay closed unless ProcessChoices finds that the new line asks a question.
    if (primaryAssistButton) {
        primaryAssistButton->SetInteractable(false);
    }
    if (!story->CanContinue()) {
        // A failed script may also be unable to continue, so errors are looked for before this
        // counts as a normal end.
        if (StopOnStoryError()) {
            return;
        }
        engine::Log::Info("Story Ends.");
        EndStory();
        return;
    }
    std::string text = TrimmedLine(story->Continue());
    if (StopOnStoryError()) {
        return;
    }
    // Cleared before the reveal starts, because RunLine sets it back to true at its end, and with
    // a textDelay of 0 it gets there without waiting.
    lineFinishedProcessing = false;
    CreateContentView(text);
    ProcessTags();
    ProcessChoices();
}

// Logs the story's errors joined as "first; second" and ends the conversation through EndStory, so
// the completion action still runs. On true the caller must return, since the conversation is
// over.
bool DialogueManager::StopOnStoryError() {
    if (!story || !story->HasError()) {
        return false;
    }
    std::string errors;
    for (const std::string& e : story->CurrentErrors()) {
        errors += (errors.empty() ? "" : "; ") + e;
    }
    engine::Log::Error(kPrefix + std::string("Script '") + chapterName + "' stopped: " + errors);
    EndStory();
    return true;
}

void DialogueManager::EndStory() {
    // A reveal left running would go on writing to the hidden panel and set the line flags later.
    if (runningLine.Status()) {
        StopRoutine(runningLine);
    }
    IsDialogueRunning = false;
    HideSpecialOptions();
    SetShown(containerPanel.Get(), false);
    // Calls a copy, so the action may replace or clear OnDialogueCompleted while it runs. The
    // panel is already hidden and IsDialogueRunning already false by then.
    if (auto completed = OnDialogueCompleted) {
        completed();
    }
    if (UIManager* hud = Hud()) {
        hud->ToggleUIElements(true);
    }
}

void DialogueManager::CreateContentView(const std::string& text) {
    if (assistPanel && assistPanel->ActiveSelf()) {
        ToggleAssistOptions();
    }
    // A new line replaces the one being revealed (the rescue line follows a wrong choice's
    // answer at once), so two reveals never write into one text.
    if (runningLine.Status()) {
        StopRoutine(runningLine);
    }
    runningLine = StartRoutine(RunLine(text));
}

// Takes the text by value because the routine outlives the call that started it: ProcessNextLine's
// local string is gone while the reveal is waiting.
engine::Routine DialogueManager::RunLine(std::string text) {
    engine::ui::Text* view = dialogueText.Get();
    if (textDelay > 0) {
        // The previous line goes at once, also while a first tag is still being read.
        if (view) {
            view->SetText("");
        }
        reveal.Reset();
        std::string buffer;
        for (std::size_t i = 0; i < text.size();) {
            // Steps by whole UTF-8 sequences, so a two-byte letter appears in one step and never
            // as half a character. The minimum keeps a sequence cut off at the end of the text
            // from reading past it.
            std::size_t length =
                std::min(Utf8SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
            // Step returns false while it is reading a tag, so the view keeps its last balanced
            // state. The closing markup goes on the displayed copy and not into `buffer`, which
            // keeps growing.
            if (reveal.Step(std::string_view(text).substr(i, length), buffer) && view) {
                view->SetText(buffer + std::string(reveal.ClosingMarkup()));
            }
            i += length;
            // Checked before the wait, so a skip takes effect at the next character without a
            // further delay.
            if (skipText) {
                break;
            }
            co_await engine::WaitSeconds{textDelay};
            // Fetched again because the text object may have been destroyed during the wait.
            view = dialogueText.Get();
        }
    }
    if (view) {
        // Writes the untouched line, which completes a skipped reveal and is the whole display
        // when textDelay is 0 or less.
        view->SetText(text);
    }
    // Clearing the skip request here keeps it from also skipping the next line.
    skipText = false;
    lockAnyKey = false;
    lineFinishedProcessing = true;
}

// Decides what the next advance does. A line without choices gets PlainAdvance; a question gets
// ShowChoices, so the player finishes reading before the answers appear.
void DialogueManager::ProcessChoices() {
    if (!story) {
        return;
    }
    if (story->CurrentChoices().empty()) {
        if (choicePanel && choicePanel->ActiveSelf()) {
            HideChoices();
        }
        continueAction = [this] { PlainAdvance(); };
        SetShown(continueButton ? &continueButton->Owner() : nullptr, true);
        return;
    }
    if (primaryAssistButton) {
        primaryAssistButton->SetInteractable(true);
    }
    continueAction = [this] { ShowChoices(); };
}

// Removing the listeners matters as much as hiding: a button reused for a later question must not
// still carry the old choice.
void DialogueManager::HideChoices() {
    for (auto& button : optionButtons) {
        if (button) {
            button->onClick.RemoveAllListeners();
            button->Owner().SetActive(false);
        }
    }
    SetShown(choicePanel.Get(), false);
}

// Runs as the advance action of a question. Every button is first reset to hidden, disabled and
// white, then those with a choice are filled, so nothing remains from an earlier question or an
// assist.
void DialogueManager::ShowChoices() {
    lineFinishedProcessing = false;
    for (auto& button : optionButtons) {
        if (!button) {
            continue;
        }
        button->onClick.RemoveAllListeners();
        button->Owner().SetActive(false);
        button->SetInteractable(false);
        if (auto* image = button->GetComponent<engine::ui::Image>()) {
            image->color = engine::Color::White();
        }
    }
    SetShown(continueButton ? &continueButton->Owner() : nullptr, false);
    const auto& choices = story->CurrentChoices();
    for (const engine::ink::Choice& choice : choices) {
        // The choice's index picks the button and is also what the story takes back on a click, so
        // the two must stay equal. correctOptionIndex is compared with the same number.
        std::size_t i = static_cast<std::size_t>(choice.index);
        // Five choices have indices 0 to 4; with six, the one at index 5 logs the warning and ends
        // the loop.
        if (i > 4) {
            engine::Log::Warning(kPrefix + std::string("Script '") + chapterName + "' offers " +
                                 std::to_string(choices.size()) +
                                 " choices; only the first five are shown.");
            break;
        }
        // A choice without a button is left out, and the later ones keep their positions.
        if (i >= optionButtons.size() || !optionButtons[i]) {
            continue;
        }
        engine::ui::Button& button = *optionButtons[i];
        SetShown(continueButton ? &continueButton->Owner() : nullptr, false);
        SetShown(choicePanel.Get(), true);
        button.Owner().SetActive(true);
        if (auto* label = button.Owner().GetComponentInChildren<engine::ui::Text>(true)) {
            label->SetText(choice.text);
        }
        button.onClick.AddListener(
            [self = engine::Ref<DialogueManager>(this), index = choice.index] {
                if (!self) {
                    return;
                }
                SetShown(self->continueButton ? &self->continueButton->Owner() : nullptr, true);
                self->OnClickChoiceButton(index);
            });
        button.SetInteractable(true);
    }
    // Must be true again, or the ProcessNextLine that follows a click would return without doing
    // anything.
    lineFinishedProcessing = true;
}

// The choice is taken first and the story then continues from it. With the retry assist armed, a
// wrong answer records triggeredWrongAnswer and leaves the assist armed, while a correct one
// disarms it.
void DialogueManager::OnClickChoiceButton(int choiceIndex) {
    if (!story) {
        return;
    }
    // The answered question's buttons go, so that a next question is shown by its own
    // advance and never answered through the old buttons.
    HideChoices();
    // A rejected index is logged and the flow goes on to ProcessNextLine.
    if (auto chosen = story->ChooseChoiceIndex(choiceIndex); !chosen) {
        engine::Log::Error(kPrefix + std::string("Script '") + chapterName +
                           "': " + chosen.Message());
    }
    if (rescueActivated && choiceIndex != correctOptionIndex) {
        triggeredWrongAnswer = true;
        if (UIPopup* popup = UIGeneralController::GetUIPopup()) {
            popup->Show("Anda salah,coba sekali lagi", nullptr);
        }
        ProcessNextLine();
        return;
    }
    rescueActivated = false;
    ProcessNextLine();
}

// Turns any key or tap into an advance. A line in progress is finished first, and a finished one
// runs continueAction.
void DialogueManager::Update() {
    if (!IsDialogueRunning || !engine::Input::AnyKeyDown()) {
        return;
    }
    // A tap on an offer is that offer's click alone: taken as an advance too, it would move
    // the story on before the click sends it down the offer's path.
    if (PressOnSpecialOption()) {
        return;
    }
    lockAnyKey = true;
    // While answers are on screen a key must not move the story on; the choice buttons alone do
    // that.
    if (choicePanel && choicePanel->ActiveSelf()) {
        return;
    }
    if (lineFinishedProcessing) {
        // Runs a copy, because the action can reach ProcessChoices, which assigns a new
        // continueAction and would destroy the function while it is still executing.
        if (auto action = continueAction) {
            action();
        }
    } else {
        skipText = true;
    }
}

}  // namespace game
