#include "engine/render/RenderContent.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/render/Camera.h"

namespace engine {

void Camera::Describe(FieldList<Camera>& fields) {
    fields.Add("fieldOfView", &Camera::fieldOfView).Range(1, 179).Unit("degrees, vertical");
    fields.Add("orthographic", &Camera::orthographic);
    fields.Add("orthographicSize", &Camera::orthographicSize)
        .Range(0.001, 1e6)
        .Unit("half the view height, world units");
    fields.Add("nearClipPlane", &Camera::nearClipPlane).Range(0.001, 1e6);
    fields.Add("farClipPlane", &Camera::farClipPlane).Range(0.001, 1e6);
    fields.Add("backgroundColor", &Camera::backgroundColor);
}

void RegisterRenderTypes(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
}

}  // namespace engine
