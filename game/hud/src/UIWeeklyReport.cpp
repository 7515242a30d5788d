// The weekly report window.
#include "game/hud/UIWeeklyReport.h"

#include "engine/ui/Button.h"
#include "game/hud/PanelAnimation.h"

namespace game {

// Opens the weekly report with a short vertical growth and closes it at once, without a tween,
// when OK is pressed.
void UIWeeklyReport::Start() {
    if (engine::ui::Button* ok = okButton.Get()) {
        ok->onClick.AddListener([self = engine::Ref<UIWeeklyReport>(this)] {
            if (self) {
                self->Close();
            }
        });
    }
}

void UIWeeklyReport::Open() {
    if (panel) {
        OpenVertically(*panel, 0.1f, engine::Ease::OutBack);
    }
}

void UIWeeklyReport::Close() {
    // Called before the panel is hidden, and also when there is no panel.
    if (OnYes) {
        OnYes();
    }
    if (panel) {
        panel->SetActive(false);
        // OpenVertically sets no starting scale, so the next opening relies on this 0.
        panel->GetTransform().SetLocalScale({1, 0, 1});
    }
}

}  // namespace game
