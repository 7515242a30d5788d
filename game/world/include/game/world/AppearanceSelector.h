#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// Shows one of a character's alternative models, chosen by gender and index.
class AppearanceSelector : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> modelObjectsMale;
    std::vector<engine::Ref<engine::SceneObject>> modelObjectsFemale;
    /// Designer flag; no behaviour reads it.
    bool IsPlayer = false;

    static void Describe(engine::FieldList<AppearanceSelector>& fields);

    /// Hides every model, then shows model `modelIndex` of the gender's list (model 0 when
    /// the index is past the list's end). Returns the model shown, or nullptr.
    engine::SceneObject* SetupAppearance(bool isMale, int modelIndex);
    /// Hides every model.
    void ResetAll();
};

}  // namespace game
