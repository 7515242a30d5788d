#pragma once

namespace engine {

class ComponentRegistry;

/// Lets content files place cameras: the component Camera (fields fieldOfView, orthographic,
/// orthographicSize, nearClipPlane, farClipPlane, backgroundColor).
void RegisterRenderTypes(ComponentRegistry& registry);

}  // namespace engine
