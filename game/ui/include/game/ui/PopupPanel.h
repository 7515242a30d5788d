#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// What the two message panels share: the panel that opens and closes with a vertical-scale
/// animation, the message text, the OK button and its action. Opening and closing are step
/// routines that wait a frame and let a running animation finish first. Only the newest
/// request takes effect, and an action that reopens the panel keeps it open.
class PopupPanel : public engine::Component {
public:
    /// The panel object shown and hidden. Required: without it the component switches off.
    engine::Ref<engine::SceneObject> panel;
    /// The message display.
    engine::Ref<engine::ui::Text> text;
    /// Bound to YesAction when present.
    engine::Ref<engine::ui::Button> okButton;
    /// Run when OK is pressed; callers may set it directly. Kept after use.
    std::function<void()> OnYes;
    /// The last open or close animation of the panel.
    engine::Tween tween;

    /// Runs OnYes if set, then closes.
    void YesAction();

    /// True while the panel object is shown (opening, open or closing).
    bool IsShown() const;

    /// The designer fields content files set.
    static void Describe(engine::FieldList<PopupPanel>& fields);

protected:
    /// `seconds`: length of the open and of the close animation.
    explicit PopupPanel(float seconds) : seconds_(seconds) {}

    void Start() override;
    /// Binds the buttons that exist (the OK button here; subclasses add theirs).
    virtual void BindButtons();
    void SetMessage(const std::string& message);
    /// Opens with the current text and actions.
    void OpenPanel();
    /// Runs `action` if set, then closes, unless the action opened the panel again.
    void RunThenClose(std::function<void()> action);

private:
    engine::Routine OpenRoutine(std::uint64_t request);
    engine::Routine CloseRoutine(std::uint64_t request);
    void StartStep(engine::Routine routine);
    void Animate(float targetScaleY, std::uint64_t request, bool hideWhenDone);

    float seconds_;
    std::uint64_t request_ = 0;  // newest open or close request
};

}  // namespace game
