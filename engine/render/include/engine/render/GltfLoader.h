#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Reads the triangles of every mesh primitive of a glTF 2.0 file (.gltf or .glb) into one
/// mesh, with node transforms applied. Fails with a message naming the file on a file that is
/// missing, malformed, or has no triangles. With a node name, only the triangles of the nodes
/// of that name and their children (in the file's coordinates, like the whole mesh).
Result<std::shared_ptr<const Mesh>> LoadGltfMesh(const std::string& path,
                                                 std::string_view node = {});

}  // namespace engine
