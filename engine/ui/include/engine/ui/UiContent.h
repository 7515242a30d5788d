#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

/// Lets content files use the user interface: the transform kind "RectTransform" (fields
/// anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, z, rotation, scale) and the
/// components Canvas, Image, Text, Button, Slider, InputField, GridLayoutGroup and RectMask.
void RegisterUiTypes(ComponentRegistry& registry);

}  // namespace engine::ui
