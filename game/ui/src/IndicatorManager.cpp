#include "game/ui/IndicatorManager.h"

namespace game {

void IndicatorManager::BindMeAnIndicator(engine::Transform* /*target*/) {}

}  // namespace game
