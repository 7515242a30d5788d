/*
 * Starts a set chapter when the button on the same object is tapped: Start hooks the click, and
 * StartDialogue closes the HUD's special windows, passes on the met character if asked to, and
 * then starts the chapter.
 */
#include "game/dialogue/DialogueStarter.h"

#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/hud/UIManager.h"
#include "game/hud/ZelUIManager.h"
#include "game/world/NPCHelpers.h"

namespace game {

void DialogueStarter::Start() {
    button = GetComponent<engine::ui::Button>();
    if (!button || titleToStart.empty()) {
        return;
    }
    button->onClick.AddListener([self = engine::Ref<DialogueStarter>(this)] {
        if (self) {
            self->StartDialogue();
        }
    });
}

void DialogueStarter::StartDialogue() {
    GameManager& manager = GameManager::Instance();
    if (auto* hud = dynamic_cast<UIManager*>(manager.UIManager.Get())) {
        if (hud->SpecialUIManager) {
            hud->SpecialUIManager->CloseAll();
        }
    }
    game::DialogueManager* dialogue = manager.DialogueManager.Get();
    if (!dialogue) {
        return;
    }
    if (checkForNPC) {
        if (auto* checker = GetComponent<NPCExistenceChecker>()) {
            // The target has to be in place before StartChapter runs. When the checker returns no
            // data, the manager keeps the target it already had.
            if (std::shared_ptr<NPCData> met = checker->GetNPCData()) {
                dialogue->TargetNPCData = std::move(met);
            }
        }
    }
    dialogue->StartChapter(titleToStart);
}

}  // namespace game
