/*
 * Connects the UI components to content files. RegisterUiTypes gives each class the name content
 * uses for it, and the Describe functions pair field names with members. The quoted strings must
 * match the content files, so renaming a member in code does not require changing its string.
 * Several described fields are working state that the components overwrite once they run.
 */
#include "game/ui/UiTypes.h"

#include <array>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/BarAnimation.h"
#include "game/ui/IndicatorManager.h"
#include "game/ui/Linker.h"
#include "game/ui/OnAnimationFinishAutoDispose.h"
#include "game/ui/PopAndVanish.h"
#include "game/ui/Rotate.h"
#include "game/ui/ScrollingBackground.h"
#include "game/ui/SelfTweener.h"
#include "game/ui/UIGeneralController.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIPopupConfirm.h"

namespace game {

// Pairs each mode with its text name. A new mode needs an entry here as well as a case in
// SelfTweener::Update.
constexpr auto EnumNames(SelfTweener::SelfTweenMovement) {
    using M = SelfTweener::SelfTweenMovement;
    return std::to_array<engine::EnumName<M>>({{"NONE", M::NONE},
                                               {"UP_AND_DOWN", M::UP_AND_DOWN},
                                               {"ROTATE_CW", M::ROTATE_CW},
                                               {"ROTATE_CCW", M::ROTATE_CCW},
                                               {"ROTATE_Y_SLOW", M::ROTATE_Y_SLOW}});
}

// The actions are not described: OnYes holds a function and is set from code. The animation length
// comes from the subclass constructor.
void PopupPanel::Describe(engine::FieldList<PopupPanel>& fields) {
    fields.Add("panel", &PopupPanel::panel);
    fields.Add("text", &PopupPanel::text);
    fields.Add("okButton", &PopupPanel::okButton);
}

void UIPopupConfirm::Describe(engine::FieldList<UIPopupConfirm>& fields) {
    // Brings in panel, text and okButton, so they are listed in one place only.
    fields.Inherit<PopupPanel>();
    fields.Add("cancelButton", &UIPopupConfirm::cancelButton);
}

void UIGeneralController::Describe(engine::FieldList<UIGeneralController>& fields) {
    // These members are private; Describe can name them because it belongs to the class.
    fields.Add("_uiPopup", &UIGeneralController::_uiPopup);
    fields.Add("_uiPopupConfirm", &UIGeneralController::_uiPopupConfirm);
}

void SelfTweener::Describe(engine::FieldList<SelfTweener>& fields) {
    fields.Add("TweenMode", &SelfTweener::TweenMode);
    fields.Add("reverseNext", &SelfTweener::reverseNext);
    // A starting value brings the first hop forward: 0.06 leaves 0.04 s to wait.
    fields.Add("interval", &SelfTweener::interval).Unit("seconds");
}

void ScrollingBackground::Describe(engine::FieldList<ScrollingBackground>& fields) {
    using S = ScrollingBackground;
    fields.Add("scrollingImages", &S::scrollingImages);
    fields.Add("currentTargetIndex", &S::currentTargetIndex);
    fields.Add("MoveToLeft", &S::MoveToLeft);
    // Start sets this to -1 when MoveToLeft is true; otherwise the content value stays in force.
    fields.Add("directionMultiplier", &S::directionMultiplier);
    // Start replaces this and secondXvalue with the measured positions of the last and second
    // images when those exist.
    fields.Add("outerXvalue", &S::outerXvalue);
    fields.Add("secondXvalue", &S::secondXvalue);
    fields.Add("startMoving", &S::startMoving);
    // OnEnable moves the images only when this is true, and Start sets it after measuring them.
    fields.Add("isInitialized", &S::isInitialized);
}

void BarAnimation::Describe(engine::FieldList<BarAnimation>& fields) {
    fields.Add("Duration", &BarAnimation::Duration).Unit("seconds");
    fields.Add("LoadingBar", &BarAnimation::LoadingBar);
    // Start recomputes this from Duration when LoadingBar is set.
    fields.Add("increment", &BarAnimation::increment).Unit("per second");
}

void Rotate::Describe(engine::FieldList<Rotate>& fields) {
    // Start overwrites this with the object's actual angles, so a content value does not set the
    // starting turn.
    fields.Add("angle", &Rotate::angle).Unit("Euler degrees");
}

void Linker::Describe(engine::FieldList<Linker>& fields) {
    fields.Add("Margin", &Linker::Margin).Unit("parent units");
}

void PopAndVanish::Describe(engine::FieldList<PopAndVanish>& fields) {
    // Also sets the length of the pop, which takes 0.4 of this time.
    fields.Add("Seconds", &PopAndVanish::Seconds).Unit("seconds");
    fields.Add("Rise", &PopAndVanish::Rise).Unit("parent units");
}

void IndicatorManager::Describe(engine::FieldList<IndicatorManager>& fields) {
    fields.Add("indicatorList", &IndicatorManager::indicatorList);
}

// PopupPanel is absent because it is only a base: its constructor is protected and needs a length
// from the subclass.
void RegisterUiTypes(engine::ComponentRegistry& registry) {
    registry.Register<UIPopup>("UIPopup");
    registry.Register<UIPopupConfirm>("UIPopupConfirm");
    registry.Register<UIGeneralController>("UIGeneralController");
    registry.Register<SelfTweener>("SelfTweener");
    registry.Register<ScrollingBackground>("ScrollingBackground");
    registry.Register<BarAnimation>("BarAnimation");
    registry.Register<Rotate>("Rotate");
    registry.Register<Linker>("Linker");
    registry.Register<IndicatorManager>("IndicatorManager");
    registry.Register<OnAnimationFinishAutoDispose>("OnAnimationFinishAutoDispose");
    registry.Register<PopAndVanish>("PopAndVanish");
}

}  // namespace game
