#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/EventData.h"

namespace engine {
class InputState;
}

namespace engine::ui {

class Graphic;

/// Finds the world object (a 3D collider) under a screen point, for pointers that miss the
/// user interface. The physics module provides one; press, release and click handlers on
/// the object it returns receive the pointer's events.
class WorldPointerTarget {
public:
    virtual ~WorldPointerTarget() = default;
    /// The object hit at `screen`, or nullptr.
    virtual SceneObject* Raycast(Vec2 screen) = 0;
    /// A screen point where a pointer reaches `object` (Raycast gives it or one of its
    /// children) and that `usable` accepts (any point when it is empty): where a script or a
    /// bot taps a world object. None when no part of the object shows there.
    virtual std::optional<Vec2> ScreenPointOf(SceneObject& /*object*/,
                                              const std::function<bool(Vec2)>& /*usable*/) {
        return std::nullopt;
    }
};

/// Routes pointers to the user interface: hit-tests in draw order, answers whether a pointer
/// is over the interface and whether something is selected, and delivers press, release,
/// click and drag events. A touch that begins on the interface never reaches the world.
/// One per world (`EventSystem::Of`). Each frame it reads the latched input (touches, else
/// the mouse; typing goes to a focused input field); PointerDown / PointerMove / PointerUp
/// deliver pointers at once (tests, UiQuery).
class EventSystem final : public WorldSystem {
public:
    explicit EventSystem(World& world) : world_(world) {}

    /// The world's event system, added on first use (after the world's input system).
    static EventSystem& Of(World& world);
    /// The current world's event system, or nullptr when it has none.
    static EventSystem* Current();

    /// Distance in screen pixels a pointer must move from its press before a drag begins.
    float dragThreshold = 10;

    /// The topmost graphic hit at a screen point, or nullptr (lays the canvases out first).
    Graphic* Raycast(Vec2 screen) const;
    /// Whether a screen point is over an element of the interface.
    bool IsPointerOverUI(Vec2 screen) const { return Raycast(screen) != nullptr; }
    /// Whether the pointer (-1: the mouse, else a finger id; any pointer when omitted) is over
    /// the interface. A touch that began on the interface counts as over it until the frame
    /// after its release, so that code reading the release sees it too.
    bool IsPointerOverGameObject(int pointerId) const;
    bool IsPointerOverGameObject() const;

    /// The selected object (a focused input field, the last pressed button), or nullptr.
    SceneObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    bool IsAnySelected() const { return CurrentSelectedGameObject() != nullptr; }
    /// Selects an object (nullptr: nothing); the old and new selection are told.
    void SetSelectedGameObject(SceneObject* object);

    /// Pointer input in screen pixels. A pointer id is a finger id, or -1 for the mouse.
    void PointerDown(int pointerId, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);

    /// Sets the finder of world objects under pointers that miss the interface (nullptr:
    /// none). The event system does not own it.
    void SetWorldTarget(WorldPointerTarget* target) { worldTarget_ = target; }
    /// The finder of world objects under pointers, or nullptr.
    WorldPointerTarget* WorldTarget() const { return worldTarget_; }

    void BeginFrame() override;

private:
    struct Pointer {
        int id = -1;
        PointerEventData data;
        Ref<SceneObject> clickTarget;  // the click handler under the press
        bool down = false;
        bool overUI = false;
        std::int64_t releasedFrame = -1;  // kept until the frame after its release
    };
    static constexpr int kMousePointer = -1;
    void ProcessTouches(const InputState& input);
    void ProcessMouse(const InputState& input);
    void ProcessTyping(const InputState& input);
    Pointer& Find(int pointerId);
    const Pointer* FindConst(int pointerId) const;
    void Forget(std::int64_t frame);

    World& world_;
    std::vector<Pointer> pointers_;
    Ref<SceneObject> selected_;
    WorldPointerTarget* worldTarget_ = nullptr;
};

}  // namespace engine::ui
