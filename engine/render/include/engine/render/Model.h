#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentPack.h"
#include "engine/content/Fields.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Mesh.h"

namespace engine {

/// A glTF model file from content/models: every triangle as one mesh in the model's space
/// (static geometry, navigation and collision sources) and the node hierarchy (rigid parts
/// that animation clips move).
struct Model {
    std::string name;
    /// The file as messages name it ("models/ground.gltf").
    std::string file;
    std::shared_ptr<const Mesh> mesh;
    std::vector<ModelNode> nodes;
};

/// Lets content files name model assets (models/*.gltf and *.glb) and ModelInstance.
void RegisterModelTypes(ContentPack& content);

/// Rebuilds a model's nodes as children of `parent`, each part with a MeshRenderer in the
/// node's colour; the objects take the nodes' names, which animation clips address.
void BuildModelObjects(const Model& model, Transform& parent);

/// Builds its model's parts under its own object when it wakes.
class ModelInstance : public Component {
public:
    Asset<Model> model;

    static void Describe(FieldList<ModelInstance>& fields);

protected:
    void Awake() override;
};

}  // namespace engine
