#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/core/BaseUIManager.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class UIConfirmInteraction;
class UIDayReport;
class UIPopup;
class ZelUIManager;

/// The HUD of the main game: value bars with percentages, the day, the working-day clock,
/// the coins and the location; its top and bottom bars slide away during a conversation. It
/// opens the interaction window and the day report, and reaches the client shell on its
/// object.
class UIManager : public BaseUIManager {
public:
    /// The camera re-centre button (the camera rig wires its click); hidden with the bars.
    engine::Ref<engine::ui::Button> ButtonRecenter;
    engine::Ref<engine::ui::Text> TextCoin;
    engine::Ref<engine::ui::Text> LocationText;
    /// The working-day clock, "HH:MM".
    engine::Ref<engine::ui::Text> TextStamina;
    /// The day, "Hari-N".
    engine::Ref<engine::ui::Text> TextTimeLimit;
    /// Percentage text per value category, category k at index k.
    std::vector<engine::Ref<engine::ui::Text>> TextParams;
    /// Bar per value category (0 to 100), one for each text.
    std::vector<engine::Ref<engine::ui::Slider>> BarParams;
    /// The popup of the day report and the final submission.
    engine::Ref<game::UIPopup> UIPopup;
    /// Designer reference; nothing reads it.
    engine::Ref<engine::SceneObject> WindowContainer;
    engine::Ref<engine::SceneObject> TopPanel;
    engine::Ref<engine::SceneObject> BottomPanel;
    engine::Ref<UIConfirmInteraction> _UIConfirm;
    /// The client shell on the same object, looked up when the HUD first becomes active.
    engine::Ref<ZelUIManager> SpecialUIManager;
    engine::Ref<UIDayReport> ResultPopup;
    /// The running animation of TogglePanel.
    engine::Tween tween;

    void UpdateStatusDisplay() override;
    void SetLocationText(const std::string& text) override;
    bool OpenDayReport() override;

    /// Opens the interaction window for a character (closing the shell's windows first).
    void ShowConfirmInteraction(const std::string& imageName, const std::string& characterName,
                                const std::string& characterDescription,
                                std::function<void()> onConfirmAction,
                                std::function<void()> onCancelAction);
    /// Hides or shows the top and bottom bars and the re-centre button, animated.
    void ToggleUIElements(bool toActive);
    /// Opens or closes `target` with a vertical-scale animation; ignored while the previous
    /// one plays.
    void TogglePanel(engine::SceneObject& target);
    /// The popup's not-implemented warning, for buttons of features that do not exist.
    void ShowWarning();

    /// The designer fields content files set.
    static void Describe(engine::FieldList<UIManager>& fields);

protected:
    void Start() override;

private:
    engine::Routine ToggleUIEnumerator(bool toActive);

    engine::RoutineHandle toggleRoutine_;
};

}  // namespace game
