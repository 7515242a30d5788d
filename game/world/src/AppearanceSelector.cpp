// Which of a character's models is shown.
#include "game/world/AppearanceSelector.h"

namespace game {

// Shows at most one of a character's models by hiding both sexes' lists before activating the
// chosen one, so switching sex leaves no old model visible.
void AppearanceSelector::ResetAll() {
    for (auto* list : {&modelObjectsMale, &modelObjectsFemale}) {
        for (auto& model : *list) {
            if (model) {
                model->SetActive(false);
            }
        }
    }
}

engine::SceneObject* AppearanceSelector::SetupAppearance(bool isMale, int modelIndex) {
    ResetAll();
    auto& models = isMale ? modelObjectsMale : modelObjectsFemale;
    if (models.empty()) {
        return nullptr;
    }
    // An index outside the list falls back to the first model: with three models, 3 and -1 both
    // give 0.
    std::size_t index = modelIndex >= 0 && static_cast<std::size_t>(modelIndex) < models.size()
                            ? static_cast<std::size_t>(modelIndex)
                            : 0;
    engine::SceneObject* model = models[index].Get();
    if (model) {
        model->SetActive(true);
    }
    return model;
}

}  // namespace game
