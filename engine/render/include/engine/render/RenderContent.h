#pragma once

namespace engine {

class ComponentRegistry;

/// Lets content files place cameras and the sun: the components Camera (fields fieldOfView,
/// orthographic, orthographicSize, nearClipPlane, farClipPlane, backgroundColor) and
/// DirectionalLight (color, intensity).
void RegisterRenderTypes(ComponentRegistry& registry);

}  // namespace engine
