/*
 * Exposes the camera and directional light to the content system: each type lists its fields with
 * ranges and units, and both are registered under a name.
 */
#include "engine/render/RenderContent.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void Camera::Describe(FieldList<Camera>& fields) {
    // Stops short of 0 and 180 degrees, where a perspective projection breaks down.
    fields.Add("fieldOfView", &Camera::fieldOfView).Range(1, 179).Unit("degrees, vertical");
    fields.Add("orthographic", &Camera::orthographic);
    // Half the height, so 5 shows 10 world units from bottom to top.
    fields.Add("orthographicSize", &Camera::orthographicSize)
        .Range(0.001, 1e6)
        .Unit("half the view height, world units");
    // The minimum keeps 0 out, which a perspective depth mapping cannot use.
    fields.Add("nearClipPlane", &Camera::nearClipPlane).Range(0.001, 1e6);
    fields.Add("farClipPlane", &Camera::farClipPlane).Range(0.001, 1e6);
    fields.Add("backgroundColor", &Camera::backgroundColor);
}

void DirectionalLight::Describe(FieldList<DirectionalLight>& fields) {
    fields.Add("color", &DirectionalLight::color);
    fields.Add("intensity", &DirectionalLight::intensity).Range(0, 8);
}

void RegisterRenderTypes(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<DirectionalLight>("DirectionalLight");
}

}  // namespace engine
