/*
 * Accumulates unscaled frame time while StartTimeRecord is set, adding one to PlayDuration
 * whenever the timer reaches updateRateInSecond.
 */
#include "game/core/PlayTimeCounter.h"

#include "engine/core/Time.h"
#include "game/core/GameData.h"

namespace game {

void PlayTimeCounter::UpdateTimer() {
    GameData& model = GameData::Instance();
    if (!model.StartTimeRecord) {
        return;
    }
    timer += engine::Time::UnscaledDeltaTime();
    if (timer >= updateRateInSecond) {
        model.PlayDuration += 1;
        timer = 0;
    }
}

}  // namespace game
