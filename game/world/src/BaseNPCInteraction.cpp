// The character side of an interaction and the touch lock shared with tappable objects.
#include "game/world/BaseNPCInteraction.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/world/NPC.h"
#include "game/world/NPCPerception.h"

namespace game {

std::optional<bool> TouchBeganOverUi() {
    if (engine::Input::GetTouchCount() != 1 ||
        engine::Input::GetTouch(0).phase != engine::TouchPhase::Began) {
        return std::nullopt;
    }
    return PointerOverUi(engine::Input::GetTouch(0).fingerId);
}

bool PointerOverUi(int pointerId) {
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    return events && (events->IsPointerOverGameObject(pointerId) || events->IsAnySelected());
}

void BaseNPCInteraction::AddStaticScenarioToPool(const std::string& value) {
    scriptScenarioNames.clear();
    scriptScenarioNames.push_back(value);
    // A passer-by taken again from the pool gets a fresh script: its record must not say it
    // was played by the passer-by before.
    if (NpcComponent) {
        NpcComponent->Data->scenarioRecord.assign(1, QuestionStatus{});
    }
}

void BaseNPCInteraction::Update() {
    if (std::optional<bool> locked = TouchBeganOverUi()) {
        LockFunction = *locked;
    }
}

void BaseNPCInteraction::Describe(engine::FieldList<BaseNPCInteraction>& fields) {
    fields.Add("NpcComponent", &BaseNPCInteraction::NpcComponent);
    fields.Add("npcPerception", &BaseNPCInteraction::npcPerception);
    fields.Add("NPCId", &BaseNPCInteraction::NPCId);
    fields.Add("CharacterType", &BaseNPCInteraction::CharacterType);
    fields.Add("scriptScenarioNames", &BaseNPCInteraction::scriptScenarioNames);
    fields.Add("storyStatus", &BaseNPCInteraction::storyStatus);
    fields.Add("MinigameID", &BaseNPCInteraction::MinigameID);
}

}  // namespace game
