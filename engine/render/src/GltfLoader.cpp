#include "engine/render/GltfLoader.h"

#include <tiny_gltf.h>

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
    if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || i >= accessor.count ||
        accessor.bufferView < 0) {
        return false;
    }
    const auto& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const auto& buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
    std::size_t stride =
        view.byteStride ? view.byteStride : sizeof(float) * static_cast<std::size_t>(n);
    std::size_t offset = view.byteOffset + accessor.byteOffset + i * stride;
    if (offset + sizeof(float) * static_cast<std::size_t>(n) > buffer.data.size()) {
        return false;
    }
    std::memcpy(out, buffer.data.data() + offset, sizeof(float) * static_cast<std::size_t>(n));
    return true;
}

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
    out = size == 4   ? static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24)
          : size == 2 ? static_cast<std::uint32_t>(p[0] | p[1] << 8)
                      : p[0];
    return true;
}

Mat4 NodeMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        Mat4 m;
        for (int k = 0; k < 16; ++k) {
            m.m[k] = static_cast<float>(node.matrix[static_cast<std::size_t>(k)]);
        }
        return m;
    }
    Vec3 t, s = Vec3::One();
    Quat r;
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
    return Mat4::TRS(t, r, s);
}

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
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t i = 0; i < positions.count; ++i) {
        Vertex v;
        if (!ReadFloats(model, position->second, i, 3, &v.position.x)) {
            return Status::Error("POSITION data is not 32-bit floats inside its buffer");
        }
        if (normal != primitive.attributes.end()) {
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
        if (!ReadIndex(model, indices, i, index) || index >= positions.count) {
            return Status::Error("an index is outside its buffer or its vertices");
        }
        mesh.indices.push_back(base + index);
    }
    return {};
}

/// Adds the triangles of a node and its children; with a `wanted` name, only those of the
/// subtrees under nodes of that name (`inside` once such a node is above).
Status AddNode(const tinygltf::Model& model, int nodeIndex, const Mat4& parent, Mesh& mesh,
               int depth, std::string_view wanted, bool inside) {
    if (nodeIndex < 0 || nodeIndex >= static_cast<int>(model.nodes.size()) || depth > 64) {
        return Status::Error("a node reference is invalid");
    }
    const auto& node = model.nodes[static_cast<std::size_t>(nodeIndex)];
    Mat4 transform = parent * NodeMatrix(node);
    inside = inside || wanted.empty() || node.name == wanted;
    if (inside && node.mesh >= 0 && node.mesh < static_cast<int>(model.meshes.size())) {
        for (const auto& primitive : model.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
            if (Status s = AddPrimitive(model, primitive, transform, mesh); !s) {
                return s;
            }
        }
    }
    for (int child : node.children) {
        if (Status s = AddNode(model, child, transform, mesh, depth + 1, wanted, inside); !s) {
            return s;
        }
    }
    return {};
}

}  // namespace

Result<std::shared_ptr<const Mesh>> LoadGltfMesh(const std::string& path, std::string_view node) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error, warning;
    bool binary = path.size() > 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, path)
                     : loader.LoadASCIIFromFile(&model, &error, &warning, path);
    if (!ok) {
        return Status::Error(path + ": " + (error.empty() ? "cannot be read" : error));
    }
    auto mesh = std::make_shared<Mesh>();
    int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (scene < static_cast<int>(model.scenes.size())) {
        for (int root : model.scenes[static_cast<std::size_t>(scene)].nodes) {
            if (Status s = AddNode(model, root, Mat4::Identity(), *mesh, 0, node, false); !s) {
                return Status::Error(path + ": " + s.Message());
            }
        }
    }
    if (mesh->indices.empty()) {
        return Status::Error(
            path + ": no triangles" +
            (node.empty() ? "" : " under a node named '" + std::string(node) + "'"));
    }
    return std::shared_ptr<const Mesh>(std::move(mesh));
}

}  // namespace engine
