#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ink/Story.h"
#include "engine/ui/Sprite.h"
#include "game/core/NPCData.h"
#include "game/dialogue/RichTextReveal.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class SpecialDialogueOption;

/// The dialogue runner: plays one compiled script at a time in the dialogue panel. It binds
/// the player's and the character's details into story variables, reveals each line with a
/// typewriter that keeps rich-text markup balanced, turns the line's tags into commands
/// (names, portraits, scores, coins, intimacy, options), offers the choices on up to five
/// buttons and sells the three assists. Any key or tap finishes a line, then advances. When
/// the story ends it hides the panel, calls OnDialogueCompleted and shows the HUD again.
/// Lives in the user-interface scene and registers with the game manager.
class DialogueManager : public engine::Component {
public:
    /// Optional default script, played by StartChapter().
    engine::Asset<engine::TextAsset> scriptJSONAsset;
    /// The whole dialogue panel.
    engine::Ref<engine::SceneObject> containerPanel;
    /// The speaker-name plate.
    engine::Ref<engine::SceneObject> nameTextObject;
    /// Holder of the choice buttons.
    engine::Ref<engine::SceneObject> choicePanel;
    /// Header area of the panel.
    engine::Ref<engine::SceneObject> topPanel;
    /// Category icon of the conversation.
    engine::Ref<engine::ui::Image> icon;
    /// Category name beside the icon.
    engine::Ref<engine::ui::Text> iconTypeText;
    /// Coin balance in the assist panel.
    engine::Ref<engine::ui::Text> coinText;
    engine::Ref<engine::ui::Slider> intimacyBar;
    /// The line being revealed.
    engine::Ref<engine::ui::Text> dialogueText;
    /// The speaker's name.
    engine::Ref<engine::ui::Text> nameText;
    /// The continue indicator, shown when the line offers no choices.
    engine::Ref<engine::ui::Button> continueButton;
    /// The choice buttons; at least five. Each has a Text on a child.
    std::vector<engine::Ref<engine::ui::Button>> optionButtons;
    engine::Ref<engine::SceneObject> specialOptionContainer;
    std::vector<engine::Ref<SpecialDialogueOption>> specialOptionButtons;
    /// The panel with the three assist buttons.
    engine::Ref<engine::SceneObject> assistPanel;
    /// Opens and closes the assist panel; interactable while a question is open.
    engine::Ref<engine::ui::Button> primaryAssistButton;
    engine::Ref<engine::ui::Button> helpButtonEliminate;
    engine::Ref<engine::ui::Button> helpButtonRetry;
    engine::Ref<engine::ui::Button> helpButtonAsk;
    int firstAssistCost = 300;
    int secondAssistCost = 200;
    int thirdAssistCost = 500;
    /// Assist flags used when no character is targeted.
    bool FirstAssistUsed = false;
    bool SecondAssistUsed = false;
    bool ThirdAssistUsed = false;
    engine::Ref<engine::ui::Image> leftCharacter;
    engine::Ref<engine::ui::Image> rightCharacter;
    engine::Ref<engine::ui::Image> centerCharacter;
    /// Designer value; nothing reads it.
    float delayBeforeAllowSkip = 0;
    /// Seconds between two revealed characters; 0 or less shows a line at once.
    float textDelay = 0;

    bool IsDialogueRunning = false;
    /// The player asked to finish the current line at once.
    bool skipText = false;
    /// Declared; nothing reads it.
    bool allowSkip = false;
    /// Set on any key while a story runs, cleared when a line is complete.
    bool lockAnyKey = false;
    /// The current line is fully shown and the runner may advance.
    bool lineFinishedProcessing = false;
    /// The retry assist is armed.
    bool rescueActivated = false;
    /// A wrong choice was made while the retry assist was armed.
    bool triggeredWrongAnswer = false;
    /// The current line's tags.
    std::vector<std::string> dialogueTags;
    /// 0-based index of the current question's correct choice, or -1.
    int correctOptionIndex = -1;
    /// The typewriter's markup state.
    RichTextReveal reveal;
    /// What "advance" does for the current line.
    std::function<void()> continueAction;
    /// Set by the starter of a conversation; called when the story ends.
    std::function<void()> OnDialogueCompleted;
    /// Record of the character spoken to; may be absent or have an empty ID (a passer-by).
    std::shared_ptr<NPCData> TargetNPCData;

    /// Plays the script of that name from the asset registry (nothing when it has none).
    void StartChapter(const std::string& scriptName);
    /// Starts a conversation with this compiled script.
    void StartChapter(const engine::Asset<engine::TextAsset>& asset);
    /// Plays scriptJSONAsset when it is set.
    void StartChapter();
    /// Advances to the next line, or ends the story.
    void ProcessNextLine();
    /// Closes the assist panel if it is open and starts revealing `text`.
    void CreateContentView(const std::string& text);
    /// Prepares the advance action for the current line.
    void ProcessChoices();
    /// Takes the story's choice with this index.
    void OnClickChoiceButton(int choiceIndex);
    /// The running story, or nullptr.
    engine::ink::Story* ScriptStory() { return story ? &*story : nullptr; }
    /// The name of the running script.
    const std::string& ChapterName() const { return chapterName; }

    /// Interprets the current line's tags as commands.
    void ProcessTags();
    /// Shows a speaker name: "player_name" and "npc_name" name the player and the character.
    void SetName(const std::string& name);
    /// Shows the portrait `name` ("player", "npc", "npc_<expression>" or a sprite name) in the
    /// slot `position` ("left", "center", "right"), hiding the other two.
    void SetCharacterImage(const std::string& name, const std::string& position);
    /// Hides the three portraits.
    void HideImage();
    /// Sets the conversation's category icon and name.
    void SetIconDialog(const engine::ui::SpritePtr& sprite, const std::string& textType);
    /// Writes the player's coins into coinText.
    void UpdateCoinDialogDisplay();
    /// Shows or hides the intimacy bar, filled for `npcData` when both are given.
    void IntimacyBarSetActive(bool val, const NPCData* npcData);
    /// Intimacy per script of the character, as the bar's fill.
    void UpdateIntimacyBar(const NPCData& npcData);

    /// Opens or closes the assist panel and enables the assists not yet used today.
    void ToggleAssistOptions();
    /// Eliminate: hides one wrong choice.
    void ActivateFirstAssist();
    /// Retry: a wrong choice sends the story to "rescue" instead.
    void ActivateSecondAssist();
    /// Ask: tints the correct choice light green.
    void ActivateThirdAssist();
    /// Hides one shown choice button that is not the correct one.
    void EliminateAnswer();
    /// Tints the correct choice button light green.
    void EliminateTwoAnswers();
    /// A special option button was clicked: jumps to "node_option_" + index.
    void ProcessSpecialOption(int index);

    /// The designer fields content files set.
    static void Describe(engine::FieldList<DialogueManager>& fields);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine RunLine(std::string text);
    void ShowChoices();
    void HideChoices();
    void PlainAdvance();
    void EndStory();
    bool StopOnStoryError();
    bool CorrectIndexIsShownChoice() const;
    void RefuseAssist();
    void SpecialOption(int index, const std::vector<std::string>* arguments);
    void HideSpecialOptions();
    /// Whether a finger or the mouse went down this frame on a shown special option button.
    bool PressOnSpecialOption() const;

    std::optional<engine::ink::Story> story;
    std::string chapterName;
    engine::RoutineHandle runningLine;
};

}  // namespace game
