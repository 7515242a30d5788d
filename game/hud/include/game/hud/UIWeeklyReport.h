#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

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

/// The weekly report: a window with an OK button. Its texts have no source in the game; no
/// part of the game opens it.
class UIWeeklyReport : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::ui::Text> playerNameText;
    engine::Ref<engine::ui::Image> playerAvatarImage;
    engine::Ref<engine::ui::Text> weekText, incomeText, eatCostText, transportCostText,
        shoppingCostText, upkeepText, totalCostText, newcustomerText, newdealText;
    engine::Ref<engine::ui::Button> okButton;
    /// Run when the report closes.
    std::function<void()> OnYes;

    /// Shows the panel and grows it open.
    void Open();
    /// Runs OnYes, hides the panel and flattens it for the next Open.
    void Close();
    /// Does nothing: the texts are not written by the game.
    void Refresh() {}

    /// The designer fields content files set.
    static void Describe(engine::FieldList<UIWeeklyReport>& fields);

protected:
    void Start() override;
};

}  // namespace game
