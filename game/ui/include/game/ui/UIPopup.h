#pragma once

#include <functional>
#include <string>

#include "game/ui/PopupPanel.h"

namespace game {

/// The one-button message panel: a message, an OK button and an optional action.
/// Opens and closes in 0.1 s.
class UIPopup : public PopupPanel {
public:
    UIPopup();

    /// Sets the message and the action (none allowed), then opens.
    void Show(const std::string& message, std::function<void()> onConfirm);
    /// Shows "Maaf, fitur ini belum diimplementasi."; the action is kept as it was.
    void ShowNotImplementedWarning();
    /// Opens with the current message and action.
    void Open();
    /// Sets the action without opening.
    void SetAction(std::function<void()> onYes);
};

}  // namespace game
