// The dialogue components' designer fields and their names for content files.
#include "game/dialogue/DialogueTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/dialogue/DialogueAssetManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueStarter.h"
#include "game/dialogue/NPCInteraction.h"
#include "game/dialogue/SpecialDialogueOption.h"

namespace game {

// Binds the keys used in content files to members. Changing a key cuts off the files that already
// set it, while a member can be renamed freely as long as its key stays the same.
void DialogueManager::Describe(engine::FieldList<DialogueManager>& fields) {
    using D = DialogueManager;
    fields.Add("scriptJSONAsset", &D::scriptJSONAsset);
    fields.Add("containerPanel", &D::containerPanel);
    fields.Add("nameTextObject", &D::nameTextObject);
    fields.Add("choicePanel", &D::choicePanel);
    fields.Add("topPanel", &D::topPanel);
    fields.Add("icon", &D::icon);
    fields.Add("iconTypeText", &D::iconTypeText);
    fields.Add("coinText", &D::coinText);
    // The code switches this bar's parent on and off, so anything else placed under that parent
    // appears and disappears with it.
    fields.Add("intimacyBar", &D::intimacyBar);
    fields.Add("dialogueText", &D::dialogueText);
    fields.Add("nameText", &D::nameText);
    fields.Add("continueButton", &D::continueButton);
    fields.Add("optionButtons", &D::optionButtons);
    fields.Add("specialOptionContainer", &D::specialOptionContainer);
    // The order of this list matters: the tag "option2" fills the third entry, and
    // "special_option" shows entries from the first onwards.
    fields.Add("specialOptionButtons", &D::specialOptionButtons);
    fields.Add("assistPanel", &D::assistPanel);
    fields.Add("primaryAssistButton", &D::primaryAssistButton);
    fields.Add("helpButtonEliminate", &D::helpButtonEliminate);
    fields.Add("helpButtonRetry", &D::helpButtonRetry);
    fields.Add("helpButtonAsk", &D::helpButtonAsk);
    fields.Add("firstAssistCost", &D::firstAssistCost);
    fields.Add("secondAssistCost", &D::secondAssistCost);
    fields.Add("thirdAssistCost", &D::thirdAssistCost);
    fields.Add("FirstAssistUsed", &D::FirstAssistUsed);
    fields.Add("SecondAssistUsed", &D::SecondAssistUsed);
    fields.Add("ThirdAssistUsed", &D::ThirdAssistUsed);
    // These three places answer to the words "left", "right" and "center" in a "setchar" tag. A
    // place left unset shows no portrait.
    fields.Add("leftCharacter", &D::leftCharacter);
    fields.Add("rightCharacter", &D::rightCharacter);
    fields.Add("centerCharacter", &D::centerCharacter);
    fields.Add("delayBeforeAllowSkip", &D::delayBeforeAllowSkip);
    fields.Add("textDelay", &D::textDelay);
}

// A buttonComponent set from content lasts only until SetupAction, which looks the button up on
// its own object again.
void SpecialDialogueOption::Describe(engine::FieldList<SpecialDialogueOption>& fields) {
    fields.Add("optionText", &SpecialDialogueOption::optionText);
    fields.Add("pricetext", &SpecialDialogueOption::pricetext);
    fields.Add("buttonComponent", &SpecialDialogueOption::buttonComponent);
}

void DialogueAssetManager::Describe(engine::FieldList<DialogueAssetManager>& fields) {
    fields.Add("characterSprites", &DialogueAssetManager::characterSprites);
}

// With an empty titleToStart the starter never hooks its button. checkForNPC makes it look for an
// NPCExistenceChecker on the same object and pass on that character's data.
void DialogueStarter::Describe(engine::FieldList<DialogueStarter>& fields) {
    fields.Add("titleToStart", &DialogueStarter::titleToStart);
    fields.Add("checkForNPC", &DialogueStarter::checkForNPC);
}

// These strings are the type names content files use, so they are bound by the same rule as the
// field keys: renaming one breaks the files that mention it.
void RegisterDialogueTypes(engine::ComponentRegistry& registry) {
    registry.Register<DialogueManager>("DialogueManager");
    registry.Register<SpecialDialogueOption>("SpecialDialogueOption");
    registry.Register<DialogueAssetManager>("DialogueAssetManager");
    registry.Register<DialogueStarter>("DialogueStarter");
    registry.Register<NPCInteraction>("NPCInteraction");
}

}  // namespace game
