#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/BaseUILoadingScreen.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// The cover shown while scenes load: a default cover, or a scrolling background under one of
/// several alternative covers chosen by index. It lives in the user-interface scene and, when
/// it wakes, becomes the game manager's loading screen unless the manager already has one.
class UILoadingScreen : public BaseUILoadingScreen {
public:
    /// The default cover (index -1).
    engine::Ref<engine::SceneObject> DefaultObject;
    /// The scrolling background under the alternative covers.
    engine::Ref<engine::SceneObject> ScrollingBG;
    /// The alternative covers, by index.
    std::vector<engine::Ref<engine::SceneObject>> TopObjects;

    /// Index 0 and above: the scrolling background and cover `index` alone (the default cover
    /// keeps its state); below 0: the default cover alone. Nothing without alternative covers.
    void Show(int index) override;
    /// Hides every cover.
    void Close() override;

    /// The designer fields content files set.
    static void Describe(engine::FieldList<UILoadingScreen>& fields);

protected:
    void Awake() override;
};

}  // namespace game
