#include "game/dialogue/DialogueStarter.h"

#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/hud/UIManager.h"
#include "game/hud/ZelUIManager.h"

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
    // checkForNPC looks for the character's saved record beside this button; the characters
    // that carry one are placed on the maps, and until then the button has none to find.
    dialogue->StartChapter(titleToStart);
}

}  // namespace game
