#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class NPC;
class NPCPerception;

/// What a tap on a character leads to. The character side of it lives with the characters so
/// that the spawner can hand a passer-by its script; the conversation itself is the dialogue
/// layer's NPCInteraction.
class BaseNPCInteraction : public engine::Component {
public:
    /// What a confirmed interaction does.
    enum class NPCType { NONE = 0, GENERIC = 1, QUEST = 2, MINIGAME = 3, OTHER = 4 };

    engine::Ref<NPC> NpcComponent;
    engine::Ref<NPCPerception> npcPerception;
    /// Designer field; nothing reads it.
    std::string NPCId;
    NPCType CharacterType = NPCType::NONE;
    /// The character's dialogue scripts, one per entry of its record's scenarioRecord.
    std::vector<std::string> scriptScenarioNames;
    /// Designer field; nothing reads it.
    float storyStatus = 0;
    /// Minigame opened by a MINIGAME character.
    std::string MinigameID;
    /// Run by an OTHER character on confirm.
    std::function<void()> CustomAction;
    /// The current touch began over the user interface: taps are ignored.
    bool LockFunction = false;

    /// Makes `value` the character's only script.
    virtual void AddStaticScenarioToPool(const std::string& value);
    /// The tap handler; other components call it to trigger an interaction.
    virtual void ProcessInteraction() {}
    /// The completion action handed to the dialogue runner.
    virtual void OnDialogueCompleted() {}

    static void Describe(engine::FieldList<BaseNPCInteraction>& fields);

protected:
    void Update() override;
};

constexpr auto EnumNames(BaseNPCInteraction::NPCType) {
    using T = BaseNPCInteraction::NPCType;
    return std::to_array<engine::EnumName<T>>({{"NONE", T::NONE},
                                               {"GENERIC", T::GENERIC},
                                               {"QUEST", T::QUEST},
                                               {"MINIGAME", T::MINIGAME},
                                               {"OTHER", T::OTHER}});
}

/// Whether a touch that began this frame began over the user interface (or while something
/// of it is selected): the lock that keeps such a touch from reaching a character or object.
/// Nothing when no single touch has just begun.
std::optional<bool> TouchBeganOverUi();

/// Whether that pointer (a finger id, or -1 for the mouse) is over the user interface, or
/// something of the interface is selected.
bool PointerOverUi(int pointerId);

}  // namespace game
