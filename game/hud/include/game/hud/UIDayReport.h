#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace game {

class ZELResultScreenHandler;

/// The end-of-day report: what the day brought, and a confirm that starts the next day or
/// ends the run. The result display on the same object draws the numbers.
class UIDayReport : public engine::Component {
public:
    /// Run whenever the report closes; may be empty.
    std::function<void()> OnClose;
    engine::Ref<engine::ui::Button> ConfirmButton;
    /// The window; at vertical scale 0 while hidden.
    engine::Ref<engine::SceneObject> panel;

    /// Fills the result display from the save model and grows the window open.
    void Open();
    /// Closes the report (animated or at once) and clears the day's counters and assists.
    void Close(bool useTween);
    /// The final submission and log-out of the session reporting.
    void SubmitDataResetAndLogout();
    /// What the confirm button runs: the end-of-run popup, or the next-day sequence.
    void Confirm();

    /// The designer fields content files set.
    static void Describe(engine::FieldList<UIDayReport>& fields);

protected:
    void Start() override;

private:
    engine::Routine DelayLoadingScreen();
    void FinishClose();

    engine::Tween tween_;
};

}  // namespace game
