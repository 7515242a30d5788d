#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class NPC;

/// The keeper of a map's named characters: loads their saved progress, resets their daily
/// state after a day or session change, holds the map still until the player has met the
/// receptionist, and closes an assessment session once 100 questions have been answered by
/// resubmitting its scores and opening the next session.
class InteractableNPCModule : public engine::Component {
public:
    /// 0 the office, 1 the docks: the index of the map's reset flags.
    int MapCode = 0;
    std::vector<engine::Ref<NPC>> InteractableNpcs;
    int NumOfInteractableNpcPerDay = 0;

    /// Submits the session's scores; on success saves, reports the play session and opens the
    /// next session. A failure offers a retry in a popup.
    void ResubmitScore();
    /// Each character offers interaction while it has an unplayed script.
    void CheckNpcQuestionAvailability();
    /// Every character offers interaction.
    void CheckNpcAskedQuestionForToday();
    /// Copies the saved progress of each met character into the map's one of the same ID.
    void LoadInteractableNpcDatas();
    /// Leaves NumOfInteractableNpcPerDay characters offering interaction, picked at random.
    void DisableRandomNPCInteraction();
    /// Opens the next session.
    void ResetSession();
    /// Keeps the scores as the previous session's, zeroes them and submits the zeros.
    void InitPlayerScoreForNextSession();
    /// Gives the map's characters their scripts and today's question back.
    void ResetNPCAvailability();

    static void Describe(engine::FieldList<InteractableNPCModule>& fields);

protected:
    void Start() override;

private:
    engine::Routine WaitPlayerToAccessReceptionist();
    void SubmitZeroScore();
    void ShowSubmitError(const std::string& id, const std::string& code, bool zeroScore);
};

}  // namespace game
