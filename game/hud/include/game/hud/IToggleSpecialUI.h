#pragma once

namespace game {

/// The HUD's window toggles, through which map objects and the HUD open the shell's windows.
class IToggleSpecialUI {
public:
    virtual ~IToggleSpecialUI() = default;

    virtual void ToggleStatusWindow() = 0;
    virtual void TogglePhoneWindow() = 0;
    virtual void ToggleTransportWindow() = 0;
    virtual void ToggleReportWindow() = 0;
    virtual void ToggleArchiveWindow() = 0;
    virtual void ToggleSettingWindow() = 0;
    virtual void ToggleMissionWindow() = 0;
    /// Opens the trip window on one destination (not every shell supports it).
    virtual void ToggleTransportSelection(int index) = 0;
};

}  // namespace game
