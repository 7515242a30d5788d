#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/TriggerEvents.h"
#include "engine/ui/EventData.h"

namespace game {

/// A tappable thing on a map that acts only while the player's avatar stands in its trigger
/// volume, and only for a tap (press and release at most 35 pixels apart) that did not begin
/// on the user interface.
class InteractableObject : public engine::Component,
                           public engine::ITriggerHandler,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IPointerUpHandler {
public:
    /// Greatest distance in pixels between press and release of a tap.
    static constexpr float kTapSlop = 35;

    bool _isPlayerNearby = false;
    bool _isInteractable = true;
    engine::Vec2 startMousePos;
    engine::Vec2 endMousePos;
    /// What a tap does.
    std::function<void()> Interact;
    /// The current touch began over the user interface.
    bool LockFunction = false;

    void SetInteractable(bool value) { _isInteractable = value; }
    void SetInteractionMethod(std::function<void()> action) { Interact = std::move(action); }
    /// What an object without a bound action does: warns.
    static void DefaultInteractFunction();

    void OnTriggerEnter(const engine::TriggerEvent& event) override;
    void OnTriggerExit(const engine::TriggerEvent& event) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace game
