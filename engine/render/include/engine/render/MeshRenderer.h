#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine {

/// How a surface looks: a colour that can be tinted at run time.
struct Material {
    Color color = Color::White();
    /// Unlit materials ignore the lights (ground decals, UI-like 3D markers).
    bool unlit = false;
};

/// Draws a mesh at its object's transform with a material.
class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    /// The material shared by every renderer that was given it.
    std::shared_ptr<Material> sharedMaterial = std::make_shared<Material>();

    /// This renderer's own material: the first call copies the shared one, so tinting one
    /// object leaves the others that shared the material unchanged.
    Material& GetMaterial();

private:
    bool ownsMaterial_ = false;
};

/// The one directional light of a scene: it shines along its object's forward axis.
class DirectionalLight : public Component {
public:
    Color color = Color::White();
    float intensity = 1;

    static void Describe(FieldList<DirectionalLight>& fields);
};

/// Scene-wide lighting settings.
struct RenderSettings : WorldService {
    Color ambientLight{0.35f, 0.35f, 0.4f, 1};
};

}  // namespace engine
