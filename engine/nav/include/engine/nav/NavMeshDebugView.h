#pragma once

#include <memory>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class SceneObject;

/// Draws the world's navigation mesh (its polygons and their edges) and every agent's path
/// in the window, over the map; F3 shows and hides it. Costs nothing while hidden.
class NavMeshDebugView : public Component {
public:
    bool visible = false;

    static void Describe(FieldList<NavMeshDebugView>& fields);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(bool shown);
    void RebuildMesh();
    void RebuildPaths();

    Ref<SceneObject> surface_, edges_, paths_;
    std::shared_ptr<const NavMesh> drawn_;
    float sincePaths_ = 0;
};

}  // namespace engine
