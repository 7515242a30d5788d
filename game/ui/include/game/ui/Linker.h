#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
class RectTransform;
}

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// A stretched image joining two objects (the magnet ship's tie line): after every frame's
/// updates it sits midway between them, turned along the line, `Margin` short of each end.
/// Both ends and the line must share one parent, as local positions are compared.
class Linker : public engine::Component {
public:
    /// Gap left at each end, in parent units.
    float Margin = 20;

    /// Inactive; hides its own object.
    void Init();
    /// With both ends present: links them and shows its object. Otherwise unlinks.
    void Link(engine::Transform* from, engine::Transform* to);
    /// Hides its object; inactive.
    void Unlink();
    bool IsLinked() const { return _active; }

    /// The designer fields content files set.
    static void Describe(engine::FieldList<Linker>& fields);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::SceneObject> _from;
    engine::Ref<engine::SceneObject> _to;
    bool _active = false;
    engine::ui::RectTransform* _rt = nullptr;
};

}  // namespace game
