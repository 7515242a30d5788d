#pragma once

#include <string>

#include "engine/ui/EventData.h"
#include "game/world/BaseNPCInteraction.h"

namespace game {

/// The value category (0 to 4) a character's logo stands for: its name's first letter, K, L,
/// M or P in either case for categories 0 to 3, anything else category 4.
int CategoryOfLogo(const std::string& logoName);

/// A character's conversation: a tap beside it asks for confirmation, the confirm spends its
/// minutes and starts one of its unplayed scripts, and the end of the conversation records
/// it, saves (which submits the save) and ends the day when the minutes or the session's
/// conversations are used up. A minigame character opens its minigame the same way; the
/// receptionist opens the vision and mission window.
class NPCInteraction : public BaseNPCInteraction,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler {
public:
    /// The session ends after this many conversations.
    static constexpr int kConversationsPerSession = 100;

    void ProcessInteraction() override;
    void OnDialogueCompleted() override;
    /// Takes the press, so that its release comes here.
    void OnPointerDown(engine::ui::PointerEventData& /*data*/) override {}
    void OnPointerUp(engine::ui::PointerEventData& data) override;

    /// Picks one of the unplayed scripts at random, counts it as played and returns its
    /// position, or -1 when every script has been played.
    int ChooseUnplayedScript();

protected:
    void Awake() override;
    void Start() override;

private:
    void StartConversation();
    void StartMinigame();
    bool SpendMinutes();
    bool PlayerNearby() const;
};

}  // namespace game
