#pragma once

#include <functional>
#include <string>

#include "game/ui/PopupPanel.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// The two-button question panel: a message, OK and cancel buttons and an action for each.
/// Opens and closes in 0.25 s.
class UIPopupConfirm : public PopupPanel {
public:
    UIPopupConfirm();

    /// Bound to Cancel when present.
    engine::Ref<engine::ui::Button> cancelButton;
    /// Run when cancel is pressed; callers may set it directly. Kept after use.
    std::function<void()> OnCancel;

    /// Sets the message and opens; the actions stay as they are (set them first).
    void Open(const std::string& message);
    /// Sets the message and both actions (each may be none), then opens.
    void Open(const std::string& message, std::function<void()> onYes,
              std::function<void()> onCancel);
    /// Sets both actions without opening.
    void SetActions(std::function<void()> onYes, std::function<void()> onCancel);
    /// Runs OnCancel if set, then closes.
    void Cancel();

    /// The designer fields content files set.
    static void Describe(engine::FieldList<UIPopupConfirm>& fields);

protected:
    void BindButtons() override;
};

}  // namespace game
