#include "game/ui/PopupPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void PopupPanel::Start() {
    if (!panel) {
        SetEnabled(false);
        return;
    }
    BindButtons();
    panel->SetActive(false);
    panel->GetTransform().SetLocalScale({1, 0, 1});
}

void PopupPanel::BindButtons() {
    if (engine::ui::Button* ok = okButton.Get()) {
        // The button may outlive the popup: the listener checks that it is still there.
        ok->onClick.AddListener([self = engine::Ref<PopupPanel>(this)] {
            if (self) {
                self->YesAction();
            }
        });
    }
}

bool PopupPanel::IsShown() const {
    return panel && panel->ActiveSelf();
}

void PopupPanel::SetMessage(const std::string& message) {
    if (engine::ui::Text* shown = text.Get()) {
        shown->SetText(message);
    }
}

void PopupPanel::YesAction() {
    RunThenClose(OnYes);
}

void PopupPanel::RunThenClose(std::function<void()> action) {
    // Run from a copy: the action may replace the stored one while it runs.
    std::uint64_t before = request_;
    if (action) {
        action();
    }
    if (request_ == before) {
        StartStep(CloseRoutine(++request_));
    }
}

void PopupPanel::OpenPanel() {
    StartStep(OpenRoutine(++request_));
}

void PopupPanel::StartStep(engine::Routine routine) {
    // A switched-off popup (no panel) has nothing to show.
    if (IsActiveAndEnabled()) {
        StartRoutine(std::move(routine));
    }
}

engine::Routine PopupPanel::OpenRoutine(std::uint64_t request) {
    co_await engine::WaitFrame{};
    if (request != request_ || !panel) {
        co_return;
    }
    panel->SetActive(true);
    if (tween.IsPlaying()) {
        co_await engine::WaitFor(tween);
    }
    if (request == request_ && panel) {
        Animate(1, request, false);
    }
}

engine::Routine PopupPanel::CloseRoutine(std::uint64_t request) {
    co_await engine::WaitFrame{};
    if (request != request_ || !panel) {
        co_return;
    }
    if (tween.IsPlaying()) {
        co_await engine::WaitFor(tween);
    }
    if (request == request_ && panel) {
        Animate(0, request, true);
    }
}

void PopupPanel::Animate(float targetScaleY, std::uint64_t request, bool hideWhenDone) {
    tween = engine::Tween::ScaleY(panel->GetTransform(), targetScaleY, seconds_).SetLink(*this);
    if (hideWhenDone) {
        // A newer open request keeps the panel it is about to show.
        tween.OnComplete([this, request] {
            if (request == request_ && panel) {
                panel->SetActive(false);
            }
        });
    }
}

}  // namespace game
