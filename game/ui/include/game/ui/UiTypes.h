#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Registers the game's user-interface components by name for content files: UIPopup,
/// UIPopupConfirm, UIGeneralController, SelfTweener, ScrollingBackground, BarAnimation,
/// Rotate, Linker, IndicatorManager, OnAnimationFinishAutoDispose and PopAndVanish. The engine's
/// widgets and "RectTransform" come from engine::ui::RegisterUiTypes.
void RegisterUiTypes(engine::ComponentRegistry& registry);

}  // namespace game
