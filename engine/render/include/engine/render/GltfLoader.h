#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Reads the triangles of every mesh primitive of a glTF 2.0 file (.gltf or .glb) into one
/// mesh, with node transforms applied. Fails with a message naming the file on a file that is
/// missing, malformed, or has no triangles. With a node name, only the triangles of the nodes
/// of that name and their children (in the file's coordinates, like the whole mesh).
Result<std::shared_ptr<const Mesh>> LoadGltfMesh(const std::string& path,
                                                 std::string_view node = {});

/// One node of a glTF model: its name, its parent (an index into the same list, -1 for a
/// root), its local transform and its own triangles (null when it has none).
struct ModelNode {
    std::string name;
    int parent = -1;
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
    std::shared_ptr<const Mesh> mesh;
    /// The base colour of the node's first material (white when it has none).
    Color color = Color::White();
};

/// Reads the node hierarchy of a glTF file, parents before children, so that a model made of
/// rigid parts can be rebuilt as objects and its parts animated. Same failures as LoadGltfMesh.
Result<std::vector<ModelNode>> LoadGltfNodes(const std::string& path);

/// Reads the node animations of a glTF file (translation, rotation and scale channels;
/// cubic-spline keys are read as linear ones). Channels that animate morph weights are
/// skipped. Same failures as LoadGltfMesh, and a clip whose keys do not fit its buffers.
Result<std::vector<AnimationClip>> LoadGltfClips(const std::string& path);

}  // namespace engine
