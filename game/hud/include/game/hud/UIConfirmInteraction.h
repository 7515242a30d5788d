#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

/// The window shown before talking to a character: portrait, name, description, confirm and
/// cancel. Opens and closes in 0.25 s; presses while it animates are ignored.
class UIConfirmInteraction : public engine::Component {
public:
    /// The whole window; without it the component switches itself off.
    engine::Ref<engine::SceneObject> panel;
    /// The box that scales (optional: without it the window shows and hides at once).
    engine::Ref<engine::SceneObject> windowObject;
    engine::Ref<engine::ui::Image> targetIllust;
    engine::Ref<engine::ui::Button> buttonConfirm;
    engine::Ref<engine::ui::Button> buttonCancel;
    engine::Ref<engine::ui::Text> TargetName;
    engine::Ref<engine::ui::Text> TargetDescription;
    /// Run by confirm, before the window closes.
    std::function<void()> OnConfirm;
    /// Run whenever the window has finished closing (after a confirmation too).
    std::function<void()> OnCancel;
    /// The running open or close animation.
    engine::Tween tween;

    void Open();
    void Close();
    /// Shows the sprite of that name as the portrait, keeping its aspect; a warning and the
    /// old portrait when there is none.
    void SetImageSprite(const std::string& spritename);

    /// The designer fields content files set.
    static void Describe(engine::FieldList<UIConfirmInteraction>& fields);

protected:
    void Awake() override;
    void Start() override;

private:
    void FinishClose();
};

}  // namespace game
