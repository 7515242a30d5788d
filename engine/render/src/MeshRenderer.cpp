/*
 * Lets a renderer share its material until the first GetMaterial call, which swaps in a private
 * copy.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

Material& MeshRenderer::GetMaterial() {
    if (!ownsMaterial_) {
        sharedMaterial = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material{});
        ownsMaterial_ = true;
    }
    return *sharedMaterial;
}

}  // namespace engine
