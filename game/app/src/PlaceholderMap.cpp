// The stand-in map: a camera, ground and a few blocks.
#include "game/app/PlaceholderMap.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

// Creates one coloured mesh object under the given parent, so the whole map hangs below the
// PlaceholderMap object. Positions are the centres of the shapes.
engine::SceneObject& Block(engine::Transform& parent, const std::string& name,
                           std::shared_ptr<const engine::Mesh> mesh, engine::Vec3 position,
                           engine::Color color) {
    engine::SceneObject& o = engine::SceneObject::Create(name, &parent);
    o.GetTransform().SetPosition(position);
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.GetMaterial().color = color;
    return o;
}

}  // namespace

// Builds the map once from the fields. Changing a colour or byTheWater afterwards does not alter
// what has been built.
void PlaceholderMap::Awake() {
    engine::Transform& root = GetTransform();
    engine::SceneObject& camera = engine::SceneObject::Create("Main Camera", &root);
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 9, -14});
    camera.GetTransform().LookAt({0, 0, 2});
    camera.AddComponent<engine::Camera>().backgroundColor = {0.62f, 0.82f, 0.95f, 1};
    engine::SceneObject& sun = engine::SceneObject::Create("Sun", &root);
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<engine::DirectionalLight>();

    Block(root, "Ground", engine::Mesh::Plane(60, 60), {0, 0, 0}, groundColor);
    if (byTheWater) {
        // Raised by 0.02 because two planes at the same height would flicker where they overlap.
        Block(root, "Water", engine::Mesh::Plane(60, 20), {0, 0.02f, -12},
              {0.24f, 0.56f, 0.78f, 1});
        const engine::Color containers[] = {
            {0.09f, 0.64f, 0.66f, 1}, {0.95f, 0.62f, 0.22f, 1}, {0.88f, 0.33f, 0.29f, 1}};
        for (int i = 0; i < 9; ++i) {
            // Three columns of three: i % 3 picks the column and colour, i / 3 the layer.
            // Container 5 is in column 2, layer 1, at x -0.8 and y 1.8. The 2.6 step leaves a 0.2
            // gap between boxes 2.4 wide, while the 1.2 step equals their height, so they stack
            // without gaps.
            Block(
                root, "Container" + std::to_string(i), engine::Mesh::Box({2.4f, 1.2f, 1.1f}),
                {-6 + static_cast<float>(i % 3) * 2.6f, 0.6f + static_cast<float>(i / 3) * 1.2f, 4},
                containers[i % 3]);
        }
        Block(root, "Crane", engine::Mesh::Box({0.6f, 7, 0.6f}), {5, 3.5f, 2},
              {0.95f, 0.62f, 0.22f, 1});
        // The arm sits at the mast's top, 3.5 + 7 / 2 = 7, and reaches from x 0.5 to 6.5, mostly
        // towards the containers.
        Block(root, "CraneArm", engine::Mesh::Box({6, 0.5f, 0.5f}), {3.5f, 7, 2},
              {0.95f, 0.62f, 0.22f, 1});
        // The waterside map ends here; the office, annex and trees belong to the other layout.
        return;
    }
    Block(root, "Office", engine::Mesh::Box({8, 5, 4}), {0, 2.5f, 6}, blockColor);
    // Its centre is the office height of 5 plus half its own 0.4, so it rests on the walls and
    // juts out 0.2 on each side.
    Block(root, "Roof", engine::Mesh::Box({8.4f, 0.4f, 4.4f}), {0, 5.2f, 6},
          {0.12f, 0.23f, 0.37f, 1});
    Block(root, "Annex", engine::Mesh::Box({4, 3, 4}), {-7, 1.5f, 5}, blockColor);
    for (int i = 0; i < 4; ++i) {
        // The trees stand 6 apart at x -9, -3, 3 and 9.
        Block(root, "Tree" + std::to_string(i), engine::Mesh::Sphere(0.9f),
              {-9 + static_cast<float>(i) * 6, 0.9f, 0}, {0.37f, 0.68f, 0.36f, 1});
    }
}

// These strings are the names the fields are described under, so renaming one affects content that
// sets it.
void PlaceholderMap::Describe(engine::FieldList<PlaceholderMap>& fields) {
    fields.Add("groundColor", &PlaceholderMap::groundColor);
    fields.Add("blockColor", &PlaceholderMap::blockColor);
    fields.Add("byTheWater", &PlaceholderMap::byTheWater);
}

void RegisterPlaceholderMap(engine::ComponentRegistry& registry) {
    registry.Register<PlaceholderMap>("PlaceholderMap");
}

}  // namespace game
