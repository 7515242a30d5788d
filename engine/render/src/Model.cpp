// The model asset kind and the objects built from a model's nodes.
#include "engine/render/Model.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Reads the file twice, first for the combined mesh and then for the node list. Failure of either
// fails the whole load, with the asset's label put before the message.
Result<Model> LoadModel(const AssetFile& file) {
    Result<std::shared_ptr<const Mesh>> mesh = LoadGltfMesh(file.path.string());
    if (!mesh) {
        return Status::Error(file.label + ": " + mesh.Message());
    }
    Result<std::vector<ModelNode>> nodes = LoadGltfNodes(file.path.string());
    if (!nodes) {
        return Status::Error(file.label + ": " + nodes.Message());
    }
    return Model{file.name, file.label, std::move(mesh).Value(), std::move(nodes).Value()};
}

}  // namespace

void RegisterModelTypes(ContentPack& content) {
    content.Assets().RegisterKind<Model>("model", "models", {".gltf", ".glb"}, &LoadModel);
    content.Components().Register<ModelInstance>("ModelInstance");
}

// Parents must come before their children in model.nodes, because a node's parent index is looked
// up among the objects already built. With parents -1, 0, 0 the first node goes under `parent` and
// the next two under built[0].
void BuildModelObjects(const Model& model, Transform& parent) {
    World& world = parent.Owner().GetWorld();
    std::vector<Transform*> built;
    built.reserve(model.nodes.size());
    for (const ModelNode& node : model.nodes) {
        Transform* under =
            node.parent >= 0 ? built[static_cast<std::size_t>(node.parent)] : &parent;
        SceneObject& part = world.CreateObject(node.name, under);
        part.GetTransform().SetLocalPosition(node.position);
        part.GetTransform().SetLocalRotation(node.rotation);
        part.GetTransform().SetLocalScale(node.scale);
        if (node.mesh) {
            auto& renderer = part.AddComponent<MeshRenderer>();
            renderer.mesh = node.mesh;
            // GetMaterial gives this renderer its own material, so colouring one part leaves the
            // others alone.
            renderer.GetMaterial().color = node.color;
        }
        // Nodes without a mesh are added too, which keeps built[i] matched to nodes[i].
        built.push_back(&part.GetTransform());
    }
}

void ModelInstance::Describe(FieldList<ModelInstance>& fields) {
    fields.Add("model", &ModelInstance::model);
}

// The model has to be set before this runs; a null one builds nothing.
void ModelInstance::Awake() {
    if (model) {
        BuildModelObjects(*model, GetTransform());
    }
}

}  // namespace engine
