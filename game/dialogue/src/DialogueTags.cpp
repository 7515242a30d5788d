// The tag commands of a line: names, portraits, scores, coins, intimacy, the correct answer
// and the special options; and the header, coin display and intimacy bar they drive.
#include "LineText.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AssetManager.h"
#include "game/core/DecimalText.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/SpecialDialogueOption.h"
#include "game/dialogue/TagList.h"

namespace game {

namespace {

// Only logs: the tag is skipped and, option tags apart, the rest of the line's tags still apply.
void Warn(const char* keyword) {
    engine::Log::Warning(std::string("Missing value tag for '") + keyword + "' tag.");
}

}  // namespace

// Applies the current line's tags in the fixed order of the checks below, not in the order the
// script wrote them, so "hidename" wins over "setname" on the same line. A pending rescue or an
// "ending" tag returns early, and then none of the line's names, scores, coins or intimacy take
// effect.
void DialogueManager::ProcessTags() {
    if (!story) {
        return;
    }
    dialogueTags = story->CurrentTags();
    const TagList tags(dialogueTags);
    // An offer belongs to the line that makes it: once the story has moved on, a tap has
    // declined it, and its buttons must not stay over later answers or conversations.
    if (!tags.Contains("special_option")) {
        HideSpecialOptions();
    }

    // Needs both an active rescue and a wrong answer. Unless the line is already tagged "rescue",
    // the story jumps to that path and its first line is shown. Both flags are cleared afterwards
    // even when the jump fails, so one rescue covers one wrong answer.
    if (rescueActivated && triggeredWrongAnswer) {
        if (!tags.Contains("rescue")) {
            if (auto jumped = story->ChoosePathString("rescue"); !jumped) {
                engine::Log::Error("[Dialogue Manager] Script '" + chapterName +
                                   "': " + jumped.Message());
            } else {
                // Cleared before the reveal starts: a reveal without delay finishes at once.
                lineFinishedProcessing = false;
                CreateContentView(TrimmedLine(story->Continue()));
            }
        }
        rescueActivated = false;
        triggeredWrongAnswer = false;
        return;
    }
    if (tags.Contains("ending")) {
        return;
    }
    const bool hasCharacter = TargetNPCData && !TargetNPCData->ID.empty();
    ProgressManager* progress = GameManager::Instance().ProgressManager.Get();

    if (tags.Contains("prospect") && hasCharacter) {
        TargetNPCData->IsProspecting = true;
    }
    if (tags.Contains("setname")) {
        // Values are the list entries after the keyword: "setname" followed by "npc_name" calls
        // SetName("npc_name").
        if (auto a = tags.Arguments("setname", 1)) {
            SetName((*a)[0]);
            if (nameTextObject) {
                nameTextObject->SetActive(true);
            }
        } else {
            Warn("setname");
        }
    }
    if (tags.Contains("hidename")) {
        if (nameTextObject) {
            nameTextObject->SetActive(false);
        }
        if (intimacyBar) {
            intimacyBar->SetValue(0);
            if (engine::Transform* parent = intimacyBar->GetTransform().Parent()) {
                parent->Owner().SetActive(false);
            }
        }
    }
    if (tags.Contains("setchar")) {
        if (auto a = tags.Arguments("setchar", 2)) {
            SetCharacterImage((*a)[0], (*a)[1]);
        } else {
            Warn("setchar");
        }
    }
    if (tags.Contains("hidechar")) {
        HideImage();
    }
    // The two spellings do the same, and a line holding both adds both. Arguments finds the first
    // match, so one keyword written twice counts once.
    for (const char* keyword : {"score", "addscore"}) {
        if (tags.Contains(keyword)) {
            if (auto a = tags.Arguments(keyword, 2)) {
                if (progress) {
                    progress->AddPoints((*a)[0], (*a)[1]);
                }
            } else {
                Warn(keyword);
            }
        }
    }
    for (const char* keyword : {"addcoins", "addcoin"}) {
        if (tags.Contains(keyword)) {
            if (auto a = tags.Arguments(keyword, 1)) {
                if (progress) {
                    progress->AddCoins((*a)[0]);
                }
            } else {
                Warn(keyword);
            }
        }
    }
    // Starts from -1, no correct option, on each line that gets this far. Scripts count from 1 and
    // the index from 0: "correct" followed by "2" gives 1.
    correctOptionIndex = -1;
    if (tags.Contains("correct")) {
        if (auto a = tags.Arguments("correct", 1)) {
            correctOptionIndex = ParseDecimal((*a)[0]) - 1;
        } else {
            Warn("correct");
        }
    }
    if (tags.Contains("intimacy")) {
        if (auto a = tags.Arguments("intimacy", 1)) {
            int n = ParseDecimal((*a)[0]);
            if (hasCharacter) {
                GameData& model = GameData::Instance();
                model.IntimacyObtained = SaturatingAdd(model.IntimacyObtained, n);
            }
            if (TargetNPCData) {
                TargetNPCData->AddIntimacy(n);
            }
        } else {
            Warn("intimacy");
        }
    }
    static const char* const kOptions[] = {"option0", "option1", "option2", "option3"};
    // The lowest-numbered option tag found ends the method, so a higher option or a
    // "special_option" on the same line is not read. Missing values are passed as null, which
    // SpecialOption ignores.
    for (int d = 0; d < 4; ++d) {
        if (tags.Contains(kOptions[d])) {
            auto a = tags.Arguments(kOptions[d], 2);
            if (!a) {
                Warn(kOptions[d]);
                if (d == 0) {
                    correctOptionIndex = -1;
                }
            }
            SpecialOption(d, a ? &*a : nullptr);
            return;
        }
    }
    if (tags.Contains("special_option")) {
        auto a = tags.Arguments("special_option", 1);
        if (!a) {
            Warn("special_option");
            // A missing count is taken as choosing option 0: the buttons go away and the story
            // jumps to "node_option_0".
            ProcessSpecialOption(0);
            return;
        }
        if (specialOptionContainer) {
            specialOptionContainer->SetActive(false);
        }
        int n = ParseDecimal((*a)[0]);
        // Bounded by both the tag's count and the button list: a count of 3 with two buttons shows
        // two, and zero or less shows none.
        for (int i = 0; i < n && i < static_cast<int>(specialOptionButtons.size()); ++i) {
            if (SpecialDialogueOption* option =
                    specialOptionButtons[static_cast<std::size_t>(i)].Get()) {
                option->Owner().SetActive(true);
            }
        }
    }
}

void DialogueManager::SpecialOption(int index, const std::vector<std::string>* arguments) {
    std::size_t d = static_cast<std::size_t>(index);
    if (!arguments || specialOptionButtons.size() < d + 1 || !specialOptionButtons[d]) {
        return;
    }
    specialOptionButtons[d]->SetupDisplay((*arguments)[0], (*arguments)[1]);
    correctOptionIndex = ParseDecimal((*arguments)[0]);
}

// The buttons are switched off one by one as well as the container, because ProcessTags switches
// them on one by one.
void DialogueManager::HideSpecialOptions() {
    if (specialOptionContainer) {
        specialOptionContainer->SetActive(false);
    }
    for (auto& option : specialOptionButtons) {
        if (option) {
            option->Owner().SetActive(false);
        }
    }
}

// True only in the frame in which a touch or the left mouse button goes down on a visible special
// option. Without an event system nothing can be hit, so the answer is false.
bool DialogueManager::PressOnSpecialOption() const {
    const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    if (!events) {
        return false;
    }
    auto onOption = [&](engine::Vec2 screen) {
        const engine::ui::Graphic* hit = events->Raycast(screen);
        if (!hit) {
            return false;
        }
        // The graphic hit may be a label inside the button, so the test covers the button's branch
        // of the hierarchy.
        for (const auto& option : specialOptionButtons) {
            if (option && option->Owner().ActiveInHierarchy() &&
                hit->GetTransform().IsChildOf(&option->GetTransform())) {
                return true;
            }
        }
        return false;
    };
    for (int i = 0; i < engine::Input::GetTouchCount(); ++i) {
        engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began && onOption(touch.position)) {
            return true;
        }
    }
    return engine::Input::GetMouseButtonDown(0) && onOption(engine::Input::MousePosition());
}

// Moves the story's position only: index 2 jumps to "node_option_2", but no line is read here, so
// the story still has to be continued afterwards. The buttons are hidden even if the jump fails.
void DialogueManager::ProcessSpecialOption(int index) {
    engine::Log::Info("Processing Special Option " + std::to_string(index));
    HideSpecialOptions();
    if (story) {
        if (auto jumped = story->ChoosePathString("node_option_" + std::to_string(index));
            !jumped) {
            engine::Log::Error("[Dialogue Manager] Script '" + chapterName +
                               "': " + jumped.Message());
        }
    }
}

// "player_name" becomes the player's own name and hides the intimacy bar, which belongs to the
// other speaker. "npc_name" becomes the target's name only if the target has an ID; any other text
// is shown as written.
void DialogueManager::SetName(const std::string& name) {
    if (!nameText) {
        return;
    }
    if (name == "player_name") {
        IntimacyBarSetActive(false, nullptr);
        nameText->SetText(GameData::Instance().PlayerName);
    } else if (!TargetNPCData || TargetNPCData->ID.empty()) {
        nameText->SetText(name);
    } else {
        nameText->SetText(name == "npc_name" ? TargetNPCData->Name : name);
    }
}

void DialogueManager::SetCharacterImage(const std::string& name, const std::string& position) {
    game::AssetManager* assets = GameManager::Instance().AssetManager.Get();
    if (!assets) {
        return;
    }
    std::string spriteName = name;
    if (name == "player") {
        const std::string& map = GameManager::Instance().GetCurrentMapName();
        engine::Log::Info("MAP NAME: " + map);
        // Any gender other than "male", in whatever case, gets the female avatar. On the docks map
        // the result is "avatar_male_dock" or "avatar_female_dock".
        bool male = ToLowerAscii(GameData::Instance().Gender) == "male";
        spriteName = male ? "avatar_male" : "avatar_female";
        if (map == "Map-Docks1") {
            spriteName += "_dock";
        }
    } else if ((name == "npc" || name.starts_with("npc_")) && TargetNPCData &&
               !TargetNPCData->ID.empty()) {
        // "npc_worried" is the character's portrait with that expression: a script written for
        // several characters names the mood, not the face.
        spriteName = TargetNPCData->ImageName + name.substr(3);
    }
    // All three places are cleared before the lookup, so at most one portrait shows at a time, and
    // a sprite that is not found leaves none.
    HideImage();
    engine::ui::SpritePtr sprite = assets->GetSprite(spriteName);
    if (!sprite) {
        engine::Log::Warning("Unable to find image with name: " + spriteName);
        return;
    }
    // The position must match exactly; any other word selects no place, and the portraits stay
    // hidden.
    engine::Ref<engine::ui::Image>* slot = position == "center"  ? &centerCharacter
                                           : position == "left"  ? &leftCharacter
                                           : position == "right" ? &rightCharacter
                                                                 : nullptr;
    if (slot && *slot) {
        (*slot)->sprite = sprite;
        (*slot)->preserveAspect = true;
        (*slot)->Owner().SetActive(true);
    }
}

void DialogueManager::HideImage() {
    for (auto* slot : {&rightCharacter, &leftCharacter, &centerCharacter}) {
        if (*slot) {
            (*slot)->Owner().SetActive(false);
        }
    }
}

void DialogueManager::SetIconDialog(const engine::ui::SpritePtr& sprite,
                                    const std::string& textType) {
    if (icon) {
        icon->sprite = sprite;
        icon->preserveAspect = true;
    }
    if (iconTypeText) {
        iconTypeText->SetText(textType);
    }
}

void DialogueManager::UpdateCoinDialogDisplay() {
    if (coinText) {
        coinText->SetText(std::to_string(GameData::Instance().Coins));
    }
}

// The fill is refreshed only when the bar is shown with a record; hiding it needs none, so SetName
// passes null. The parent is what gets switched, and a bar without a parent keeps its visibility.
void DialogueManager::IntimacyBarSetActive(bool val, const NPCData* npcData) {
    if (!intimacyBar) {
        return;
    }
    if (val && npcData) {
        UpdateIntimacyBar(*npcData);
    }
    if (engine::Transform* parent = intimacyBar->GetTransform().Parent()) {
        parent->Owner().SetActive(val);
    }
}

void DialogueManager::UpdateIntimacyBar(const NPCData& npcData) {
    if (!intimacyBar) {
        return;
    }
    // A record without scripts has nothing to be intimate over: an empty bar, not a division
    // by zero.
    float perScript = npcData.scenarioRecord.empty()
                          ? 0.0f
                          : static_cast<float>(npcData.Intimacy) /
                                static_cast<float>(npcData.scenarioRecord.size());
    // Intimacy 3 over 4 scripts gives 0.75, so a bar with a maximum of 100 is set to 75. A ratio
    // above 1 is passed on uncapped.
    intimacyBar->SetValue(perScript * intimacyBar->MaxValue());
}

}  // namespace game
