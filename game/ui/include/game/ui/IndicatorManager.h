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

/// A placeholder for indicators pointing at targets; it has no behaviour yet.
class IndicatorManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> indicatorList;

    /// Does nothing.
    void BindMeAnIndicator(engine::Transform* target);

    /// The designer fields content files set.
    static void Describe(engine::FieldList<IndicatorManager>& fields);
};

}  // namespace game
