#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class FieldList;
class Camera;
}  // namespace engine

namespace game {

/// The isometric camera of a map: follows the avatar, moves with a one-finger drag (and
/// glides on after a flick), zooms with a pinch, stays inside a rectangle and re-centres on
/// the avatar from the HUD's button. The camera hangs under this rig, whose position eases
/// toward the pointer rig every frame.
class CameraRig : public engine::Component {
public:
    engine::Ref<engine::SceneObject> CameraObject;
    engine::Ref<engine::SceneObject> ObjectTargetPoint, TouchTargetPoint;
    engine::Ref<engine::Camera> cameraClass;
    bool isOrthographic = false;
    bool AllowPanning = true;
    bool UseFlickPanning = true;
    /// Glide decay per second (0.1 to 1).
    float SlowdownRatio = 0.5f;
    /// Drag speed factor (1 to 10).
    float PanSpeed = 1;
    bool UseBoundary = false;
    /// World bounds of the pointer rig: z up to TopBoundary, down to BottomBoundary, x from
    /// LeftBoundary to RightBoundary.
    float TopBoundary = 12, BottomBoundary = -5, LeftBoundary = -10, RightBoundary = 10;
    float currentSlowdownRatio = 1;
    bool dragPan = false, flickPan = false;
    engine::Vec3 startTouchedPos, lastTouchedPos;
    engine::Vec3 defaultPosition;
    engine::Vec3 movementDelta, cameraOffset;
    bool AllowZooming = false;
    /// Field-of-view degrees per pixel of pinch.
    float perspectiveZoomSpeed = 0.01f;
    /// Orthographic size per pixel of pinch.
    float orthoZoomSpeed = 0.01f;
    float MaxZoomIn = 2.5f, MaxZoomOut = 10;
    /// The pointer rig, which drags and the follow move; required.
    engine::Ref<engine::SceneObject> TouchRig;
    engine::Ref<engine::SceneObject> ObjectToFollow;
    engine::Ref<engine::SceneObject> Destination;
    bool isPanning = false;
    bool isfollowing = false;

    /// Metres (x and z) from the followed object to the pointer rig.
    static constexpr float kFollowOffset = 15;
    /// Rate of the rig's easing toward the pointer rig, per second.
    static constexpr float kEaseRate = 9;

    static void Describe(engine::FieldList<CameraRig>& fields);

    /// The registered rig, or nullptr.
    static CameraRig* Instance();
    bool IsPanning() const { return isPanning; }
    /// Pointer rig to defaultPosition, orthographic size 5.
    void ResetPosition();
    /// Re-centres on the followed object (the HUD's button calls it).
    void ResetPositionToFollow();
    /// Adds to the orthographic size (or field of view) within the zoom limits.
    void ZoomCameraOrthographic(float size);
    void MoveCameraTo();
    void MoveCameraTo(const engine::SceneObject& destination, float interval);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OneTouch();
    void Glide();
    void DragStep(engine::Vec2 pointer);
    void MovePointer(float f, float g, float factor);
    void Pinch();
    void Clamp();
    void Ease();
    float Zoom() const;
    void SetZoom(float value);
    engine::Routine ResetFollow();

    /// The current touch began on the interface.
    bool touchOnUi_ = false;
};

}  // namespace game
