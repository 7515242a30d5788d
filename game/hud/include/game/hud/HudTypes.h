#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Lets content files use the HUD: UIManager, UILoadingScreen, UIDayReport,
/// ZELResultScreenHandler, UIWeeklyReport, UIMissionObject, UIMissionWindow, ZelUIManager,
/// UITransport, UIConfirmInteraction, TutorialManager, VisionMissionManager and
/// UIVolumeSettings.
void RegisterHudTypes(engine::ComponentRegistry& registry);

}  // namespace game
