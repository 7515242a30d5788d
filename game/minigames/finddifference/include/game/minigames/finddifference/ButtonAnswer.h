#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/minigames/finddifference/Choice.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game::FindTheDifference {

class FindTheDifferenceManager;

/// One answer button: it shows a picture and reports a pick to the manager.
class ButtonAnswer : public engine::Component {
public:
    void OnAnswerClicked();
    /// Shows the picture, keeps its position and makes the button interactable.
    void UpdateAnswerData(const Choice& newData);
    /// Shows `sprite` in place of the picture (the right or wrong mark).
    void ShowMark(const engine::ui::SpritePtr& sprite);

    int AnswerValue() const { return _answerValue; }
    engine::ui::Button* GetButton() const;

    static void Describe(engine::FieldList<ButtonAnswer>& fields);

protected:
    void Start() override;

private:
    engine::Ref<engine::ui::Image> _display;
    engine::Ref<engine::ui::Button> _btn;
    int _answerValue = -1;
    engine::Ref<FindTheDifferenceManager> _manager;
};

}  // namespace game::FindTheDifference
