// The confirmation window before a conversation.
#include "game/hud/UIConfirmInteraction.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AssetManager.h"
#include "game/core/GameManager.h"
#include "game/hud/PanelAnimation.h"

namespace game {

namespace {
// Asks the player to confirm before a conversation starts, showing a portrait that SetImageSprite
// fills in. Both buttons end in Close, which shrinks the window and lets FinishClose hide the
// panel and run the callbacks' clean-up. One tween member serves both directions, so a request
// made while the window is still moving is ignored.
constexpr float kAnimationSeconds = 0.25f;
}  // namespace

void UIConfirmInteraction::Awake() {
    if (!panel) {
        SetEnabled(false);
        return;
    }
    if (engine::ui::Button* cancel = buttonCancel.Get()) {
        cancel->onClick.AddListener([self = engine::Ref<UIConfirmInteraction>(this)] {
            if (self) {
                self->Close();
            }
        });
    }
}

void UIConfirmInteraction::Start() {
    if (engine::ui::Button* confirm = buttonConfirm.Get()) {
        confirm->onClick.AddListener([self = engine::Ref<UIConfirmInteraction>(this)] {
            if (!self) {
                return;
            }
            // From a copy: the action may set a new one for the next conversation.
            if (auto action = self->OnConfirm) {
                action();
            }
            // Checked again because the action may have destroyed this window.
            if (self) {
                self->Close();
            }
        });
    }
}

void UIConfirmInteraction::Open() {
    if (!panel || tween.IsPlaying()) {
        return;
    }
    panel->SetActive(true);
    if (windowObject) {
        tween = OpenVertically(*windowObject, kAnimationSeconds, engine::Ease::OutCubic);
    }
}

void UIConfirmInteraction::Close() {
    if (!panel || tween.IsPlaying()) {
        return;
    }
    if (!windowObject) {
        // With no window to shrink, the close still has to hide the panel and run OnCancel.
        FinishClose();
        return;
    }
    // The tween scales windowObject, but it is the surrounding panel that gets hidden, so
    // CloseVertically does not fit. The scale stays at 0, ready for the next Open.
    tween = engine::Tween::ScaleY(windowObject->GetTransform(), 0, kAnimationSeconds)
                .SetEase(engine::Ease::OutCubic)
                .SetLink(*this)
                .OnComplete([this] { FinishClose(); });
}

void UIConfirmInteraction::FinishClose() {
    if (panel) {
        panel->SetActive(false);
    }
    // Runs after a confirm too, since that also goes through Close. The copy keeps the callback
    // alive if it assigns a new OnCancel.
    if (auto cancel = OnCancel) {
        cancel();
    }
    OnConfirm = nullptr;
}

void UIConfirmInteraction::SetImageSprite(const std::string& spritename) {
    engine::ui::SpritePtr sprite;
    if (game::AssetManager* assets = GameManager::Instance().AssetManager.Get()) {
        sprite = assets->GetSprite(spritename);
    }
    // An unknown name keeps the portrait as it was.
    if (!sprite) {
        engine::Log::Warning("Unable to find sprite \"" + spritename + "\".");
        return;
    }
    if (engine::ui::Image* portrait = targetIllust.Get()) {
        portrait->sprite = sprite;
        portrait->preserveAspect = true;
    }
}

}  // namespace game
