/*
 * Turns glTF files into animation clips, a flat list of nodes with their own meshes, or one merged
 * mesh in scene space. ReadModel parses the file, then helpers walk its animations or its scene's
 * root nodes and copy data out through ReadFloats and ReadIndex, which check byte ranges against
 * the buffer size. Failures travel up as a Status, and the public loaders put the file path in
 * front. The parsed model is local to a call, so results hold copies.
 */
#include "engine/render/GltfLoader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>

#include "engine/render/Matrix.h"

namespace engine {

namespace {

/// Reads element `i` of a float accessor with `n` components.
bool ReadFloats(const tinygltf::Model& model, int accessorIndex, std::size_t i, int n, float* out) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) {
        return false;
    }
    const auto& accessor = model.accessors[static_cast<std::size_t>(accessorIndex)];
    // Integer components are refused rather than converted. `out` is written only on success, so a
    // caller that ignores the result keeps its old values.
    if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || i >= accessor.count ||
        accessor.bufferView < 0) {
        return false;
    }
    const auto& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const auto& buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
    // A stride of zero means tightly packed elements. With n = 3 and no offsets, element 2 starts
    // at byte 24 and needs a buffer of at least 36 bytes.
    std::size_t stride =
        view.byteStride ? view.byteStride : sizeof(float) * static_cast<std::size_t>(n);
    std::size_t offset = view.byteOffset + accessor.byteOffset + i * stride;
    if (offset + sizeof(float) * static_cast<std::size_t>(n) > buffer.data.size()) {
        return false;
    }
    // A copy works at any alignment, but it takes the bytes in host order, which must match glTF's
    // little-endian data.
    std::memcpy(out, buffer.data.data() + offset, sizeof(float) * static_cast<std::size_t>(n));
    return true;
}

// Widens one index to 32 bits. Component types other than the three unsigned ones get size 0 and
// are refused before a byte is read.
bool ReadIndex(const tinygltf::Model& model, const tinygltf::Accessor& accessor, std::size_t i,
               std::uint32_t& out) {
    if (accessor.bufferView < 0 || i >= accessor.count) {
        return false;
    }
    const auto& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const auto& buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
    std::size_t size = accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT     ? 4
                       : accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                       : accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE  ? 1
                                                                                          : 0;
    std::size_t stride = view.byteStride ? view.byteStride : size;
    std::size_t offset = view.byteOffset + accessor.byteOffset + i * stride;
    if (size == 0 || offset + size > buffer.data.size()) {
        return false;
    }
    const unsigned char* p = buffer.data.data() + offset;
    // Built byte by byte, so alignment and host order do not matter: bytes 01 02 give 0x0201,
    // which is 513.
    out = size == 4   ? static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24)
          : size == 2 ? static_cast<std::uint32_t>(p[0] | p[1] << 8)
                      : p[0];
    return true;
}

/// The translation, rotation and scale of a node given as separate values (a node given by
/// a matrix keeps the defaults; LoadGltfNodes refuses it).
void NodeTrs(const tinygltf::Node& node, Vec3& t, Quat& r, Vec3& s) {
    if (node.translation.size() == 3) {
        t = {static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
             static_cast<float>(node.translation[2])};
    }
    if (node.rotation.size() == 4) {
        r = {static_cast<float>(node.rotation[0]), static_cast<float>(node.rotation[1]),
             static_cast<float>(node.rotation[2]), static_cast<float>(node.rotation[3])};
    }
    if (node.scale.size() == 3) {
        s = {static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
             static_cast<float>(node.scale[2])};
    }
}

// Gives the transform relative to the parent. Without a matrix, parts the file omits keep the
// defaults set here, which is why scale starts at one.
Mat4 NodeMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        Mat4 m;
        for (int k = 0; k < 16; ++k) {
            // Copied in file order, so this relies on Mat4::m being laid out column by column as
            // in glTF.
            m.m[k] = static_cast<float>(node.matrix[static_cast<std::size_t>(k)]);
        }
        return m;
    }
    Vec3 t, s = Vec3::One();
    Quat r;
    NodeTrs(node, t, r, s);
    return Mat4::TRS(t, r, s);
}

// Appends one primitive to `mesh`, vertices first and then indices shifted by `base`, so several
// primitives can share one mesh. On an error `mesh` may be left partly filled; the loaders then
// drop it.
Status AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                    const Mat4& transform, Mesh& mesh) {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES) {
        return {};  // lines and points are not drawn
    }
    auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) {
        return Status::Error("a primitive has no POSITION");
    }
    auto normal = primitive.attributes.find("NORMAL");
    auto uv = primitive.attributes.find("TEXCOORD_0");
    const auto& positions = model.accessors.at(static_cast<std::size_t>(position->second));
    // Taken before any vertex is added: with 100 vertices already present, this primitive's index
    // 3 becomes 103.
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t i = 0; i < positions.count; ++i) {
        Vertex v;
        if (!ReadFloats(model, position->second, i, 3, &v.position.x)) {
            return Status::Error("POSITION data is not 32-bit floats inside its buffer");
        }
        if (normal != primitive.attributes.end()) {
            // Normals and texture coordinates are optional: if a read fails, the vertex keeps its
            // default and loading goes on.
            ReadFloats(model, normal->second, i, 3, &v.normal.x);
        }
        if (uv != primitive.attributes.end()) {
            ReadFloats(model, uv->second, i, 2, &v.uv.x);
        }
        v.position = transform.MultiplyPoint(v.position);
        v.normal = transform.MultiplyVector(v.normal).Normalized();
        mesh.vertices.push_back(v);
    }
    if (primitive.indices < 0) {
        for (std::uint32_t i = 0; i < positions.count; ++i) {
            mesh.indices.push_back(base + i);
        }
        return {};
    }
    const auto& indices = model.accessors.at(static_cast<std::size_t>(primitive.indices));
    for (std::size_t i = 0; i < indices.count; ++i) {
        std::uint32_t index = 0;
        // The limit is this primitive's own vertex count, checked before `base` is added;
        // otherwise a bad index could land on another primitive's vertices unnoticed.
        if (!ReadIndex(model, indices, i, index) || index >= positions.count) {
            return Status::Error("an index is outside its buffer or its vertices");
        }
        mesh.indices.push_back(base + index);
    }
    return {};
}

/// Adds the triangles of a node's own mesh (if any) to `mesh`, moved by `transform`.
Status AddNodeMesh(const tinygltf::Model& model, const tinygltf::Node& node, const Mat4& transform,
                   Mesh& mesh) {
    if (node.mesh >= 0 && node.mesh < static_cast<int>(model.meshes.size())) {
        for (const auto& primitive : model.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
            if (Status s = AddPrimitive(model, primitive, transform, mesh); !s) {
                return s;
            }
        }
    }
    return {};
}

// Guards both recursive walks. The depth limit stops a node that is its own descendant from
// recursing without end; roots are at depth 0, so 65 levels pass.
bool ValidNode(const tinygltf::Model& model, int nodeIndex, int depth) {
    return nodeIndex >= 0 && nodeIndex < static_cast<int>(model.nodes.size()) && depth <= 64;
}

/// Adds the triangles of a node and its children; with a `wanted` name, only those of the
/// subtrees under nodes of that name (`inside` once such a node is above).
Status AddNode(const tinygltf::Model& model, int nodeIndex, const Mat4& parent, Mesh& mesh,
               int depth, std::string_view wanted, bool inside) {
    if (!ValidNode(model, nodeIndex, depth)) {
        return Status::Error("a node reference is invalid");
    }
    const auto& node = model.nodes[static_cast<std::size_t>(nodeIndex)];
    // Computed outside the wanted subtrees too, so a chosen part stays where the scene places it.
    // A node at (0, 2, 0) under an unrotated, unscaled parent at (1, 0, 0) ends up at (1, 2, 0).
    Mat4 transform = parent * NodeMatrix(node);
    // Once true it stays true for the descendants; an empty name makes it true from the root.
    inside = inside || wanted.empty() || node.name == wanted;
    if (inside) {
        if (Status s = AddNodeMesh(model, node, transform, mesh); !s) {
            return s;
        }
    }
    for (int child : node.children) {
        if (Status s = AddNode(model, child, transform, mesh, depth + 1, wanted, inside); !s) {
            return s;
        }
    }
    return {};
}

// One colour for the whole node, from its first primitive's material even if later primitives use
// others. White stands in when any link to a four-part factor is missing.
Color NodeColor(const tinygltf::Model& model, const tinygltf::Node& node) {
    if (node.mesh < 0 || node.mesh >= static_cast<int>(model.meshes.size())) {
        return Color::White();
    }
    const auto& primitives = model.meshes[static_cast<std::size_t>(node.mesh)].primitives;
    if (primitives.empty() || primitives[0].material < 0 ||
        primitives[0].material >= static_cast<int>(model.materials.size())) {
        return Color::White();
    }
    const auto& factor = model.materials[static_cast<std::size_t>(primitives[0].material)]
                             .pbrMetallicRoughness.baseColorFactor;
    if (factor.size() != 4) {
        return Color::White();
    }
    return {static_cast<float>(factor[0]), static_cast<float>(factor[1]),
            static_cast<float>(factor[2]), static_cast<float>(factor[3])};
}

// Appends a node and then its descendants, depth first, so a parent precedes its children. For a
// root with children A and B, where A has a child C, the order is root 0, A 1, C 2, B 3, with
// parents -1, 0, 1, 0.
Status AddModelNode(const tinygltf::Model& model, int nodeIndex, int parent,
                    std::vector<ModelNode>& nodes, int depth) {
    if (!ValidNode(model, nodeIndex, depth)) {
        return Status::Error("a node reference is invalid");
    }
    const auto& node = model.nodes[static_cast<std::size_t>(nodeIndex)];
    if (node.matrix.size() == 16) {
        return Status::Error("node '" + node.name + "' has a matrix; animated models need " +
                             "translation, rotation and scale");
    }
    ModelNode out;
    out.name = node.name;
    out.parent = parent;
    NodeTrs(node, out.position, out.rotation, out.scale);
    auto mesh = std::make_shared<Mesh>();
    // Identity keeps the vertices in the node's own space; its placement is carried by position,
    // rotation and scale instead.
    if (Status s = AddNodeMesh(model, node, Mat4::Identity(), *mesh); !s) {
        return s;
    }
    if (!mesh->indices.empty()) {
        out.mesh = std::move(mesh);
    }
    out.color = NodeColor(model, node);
    nodes.push_back(std::move(out));
    // An index is kept, not a reference, because the recursive calls grow `nodes` and may move its
    // elements.
    const int self = static_cast<int>(nodes.size()) - 1;
    for (int child : node.children) {
        if (Status s = AddModelNode(model, child, self, nodes, depth + 1); !s) {
            return s;
        }
    }
    return {};
}

// Reads the file as binary if the path ends in exactly ".glb" and as JSON text otherwise. Errors
// already carry the path, so the loaders return them unchanged.
Result<tinygltf::Model> ReadModel(const std::string& path) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error, warning;
    bool binary = path.size() > 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, path)
                     : loader.LoadASCIIFromFile(&model, &error, &warning, path);
    if (!ok) {
        return Status::Error(path + ": " + (error.empty() ? "cannot be read" : error));
    }
    return model;
}

// Root nodes of the default scene, or of scene 0 if the file names none; null if that scene does
// not exist. The pointer leads into `model`, which must outlive it.
const std::vector<int>* SceneRoots(const tinygltf::Model& model) {
    int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (scene < static_cast<int>(model.scenes.size())) {
        return &model.scenes[static_cast<std::size_t>(scene)].nodes;
    }
    return nullptr;
}

// Appends one channel to `clip`. The target is stored by node name, the same name AddModelNode
// puts in ModelNode. Targets other than the three properties are skipped as a success.
Status ReadChannel(const tinygltf::Model& model, const tinygltf::Animation& animation,
                   const tinygltf::AnimationChannel& channel, AnimationClip& clip) {
    ClipChannel out;
    if (channel.target_path == "translation") {
        out.property = ClipProperty::Translation;
    } else if (channel.target_path == "rotation") {
        out.property = ClipProperty::Rotation;
    } else if (channel.target_path == "scale") {
        out.property = ClipProperty::Scale;
    } else {
        return {};
    }
    if (channel.sampler < 0 || channel.sampler >= static_cast<int>(animation.samplers.size()) ||
        !ValidNode(model, channel.target_node, 0)) {
        return Status::Error("animation '" + animation.name + "' has an invalid channel");
    }
    const auto& sampler = animation.samplers[static_cast<std::size_t>(channel.sampler)];
    out.node = model.nodes[static_cast<std::size_t>(channel.target_node)].name;
    // Modes other than STEP leave this false; for cubic splines the tangents are dropped and the
    // key values kept.
    out.step = sampler.interpolation == "STEP";
    const bool cubic = sampler.interpolation == "CUBICSPLINE";
    const int n = out.property == ClipProperty::Rotation ? 4 : 3;
    if (sampler.input < 0 || sampler.input >= static_cast<int>(model.accessors.size())) {
        return Status::Error("animation '" + animation.name + "' has no key times");
    }
    // The key times set the key count, and values are stored flat: with n = 4, key 2 fills values
    // 8 to 11.
    const std::size_t keys = model.accessors[static_cast<std::size_t>(sampler.input)].count;
    out.times.resize(keys);
    out.values.resize(keys * static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < keys; ++k) {
        // A cubic-spline key is in-tangent, value, out-tangent: the value is the middle one.
        const std::size_t element = cubic ? k * 3 + 1 : k;
        // For a cubic spline, key 2 spans elements 6 to 8 and reads element 7.
        if (!ReadFloats(model, sampler.input, k, 1, &out.times[k]) ||
            !ReadFloats(model, sampler.output, element, n,
                        &out.values[k * static_cast<std::size_t>(n)])) {
            return Status::Error("animation '" + animation.name + "' has keys outside its buffers");
        }
        // Equal neighbouring times pass. The duration below relies on this order, taking the last
        // key as the latest.
        if (k > 0 && out.times[k] < out.times[k - 1]) {
            return Status::Error("animation '" + animation.name + "' has key times out of order");
        }
    }
    if (!out.times.empty()) {
        clip.duration = std::max(clip.duration, out.times.back());
    }
    clip.channels.push_back(std::move(out));
    return {};
}

}  // namespace

// Gives one clip per animation, in file order; a file without animations gives an empty list, not
// an error.
Result<std::vector<AnimationClip>> LoadGltfClips(const std::string& path) {
    Result<tinygltf::Model> model = ReadModel(path);
    if (!model) {
        return model.ToStatus();
    }
    std::vector<AnimationClip> clips;
    for (const auto& animation : model->animations) {
        AnimationClip clip;
        clip.name = animation.name;
        for (const auto& channel : animation.channels) {
            if (Status s = ReadChannel(model.Value(), animation, channel, clip); !s) {
                return Status::Error(path + ": " + s.Message());
            }
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}

// Gives the scene as a flat list with parent indices, -1 for roots. A single bad node fails the
// whole load.
Result<std::vector<ModelNode>> LoadGltfNodes(const std::string& path) {
    Result<tinygltf::Model> model = ReadModel(path);
    if (!model) {
        return model.ToStatus();
    }
    std::vector<ModelNode> nodes;
    if (const std::vector<int>* roots = SceneRoots(model.Value())) {
        for (int node : *roots) {
            if (Status s = AddModelNode(model.Value(), node, -1, nodes, 0); !s) {
                return Status::Error(path + ": " + s.Message());
            }
        }
    }
    if (nodes.empty()) {
        return Status::Error(path + ": no nodes");
    }
    return nodes;
}

// Merges the scene, or the subtrees under nodes named `node`, into one mesh with the transforms
// baked into the vertices. Unlike LoadGltfNodes it accepts nodes given by a matrix.
Result<std::shared_ptr<const Mesh>> LoadGltfMesh(const std::string& path, std::string_view node) {
    Result<tinygltf::Model> read = ReadModel(path);
    if (!read) {
        return read.ToStatus();
    }
    const tinygltf::Model& model = read.Value();
    auto mesh = std::make_shared<Mesh>();
    if (const std::vector<int>* roots = SceneRoots(model)) {
        for (int root : *roots) {
            if (Status s = AddNode(model, root, Mat4::Identity(), *mesh, 0, node, false); !s) {
                return Status::Error(path + ": " + s.Message());
            }
        }
    }
    // Catches a name that matches nothing as well as a scene with nothing to draw, since neither
    // adds an index.
    if (mesh->indices.empty()) {
        return Status::Error(
            path + ": no triangles" +
            (node.empty() ? "" : " under a node named '" + std::string(node) + "'"));
    }
    return std::shared_ptr<const Mesh>(std::move(mesh));
}

}  // namespace engine
