// The isometric camera: follow, drag with a glide, pinch zoom, bounds and re-centre.
#include "game/world/CameraRig.h"

#include <algorithm>

#include "DragGlide.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/hud/UIManager.h"

namespace game {

// Moves the camera in two stages: touches, glides and re-centring move the TouchRig pointer, and
// the rig's own transform eases after it. Update reads the touches each frame; one finger goes
// through OneTouch to DragStep, two go to Pinch, and a lifted finger leaves movementDelta for
// Glide to wear down. Re-centring places the pointer by ObjectToFollow once and does not track it
// afterwards. Drag, glide and re-centring pass through Clamp, which keeps the pointer inside the
// map's bounds.
CameraRig* CameraRig::Instance() {
    return engine::Singleton<CameraRig>::Instance();
}

void CameraRig::Awake() {
    // First wins, yet the rig stays with its map: it is no process-wide service.
    if (CameraRig* other = Instance(); other && other != this) {
        engine::Destroy(&Owner());
        return;
    }
    engine::Singleton<CameraRig>::RegisterReplacing(*this);
}

void CameraRig::OnDestroy() {
    engine::Singleton<CameraRig>::Unregister(*this);
}

void CameraRig::Start() {
    // Whatever position content had set is replaced by the world origin, which ResetPosition then
    // uses.
    defaultPosition = {};
    cameraClass = CameraObject ? CameraObject->GetComponent<engine::Camera>() : nullptr;
    // The projection is read once here; Zoom, SetZoom and Pinch rely on this flag afterwards.
    isOrthographic = cameraClass && cameraClass->orthographic;
    GameManager* manager = engine::Singleton<GameManager>::Instance();
    auto* hud = manager ? dynamic_cast<game::UIManager*>(manager->UIManager.Get()) : nullptr;
    if (hud && hud->ButtonRecenter) {
        // The button belongs to the HUD, so listeners added by an earlier rig are dropped first.
        // The new one holds a Ref, because the button may outlive this rig.
        hud->ButtonRecenter->onClick.RemoveAllListeners();
        hud->ButtonRecenter->onClick.AddListener([rig = engine::Ref<CameraRig>(this)] {
            if (rig) {
                rig->ResetPositionToFollow();
            }
        });
    }
    ResetPositionToFollow();
}

void CameraRig::ResetPositionToFollow() {
    isfollowing = true;
    flickPan = false;  // a glide still running would carry the view off again
    if (ObjectToFollow && TouchRig) {
        engine::Vec3 p = ObjectToFollow->GetTransform().Position();
        // The same offset on x and z shifts the pointer diagonally on the ground; Clamp then sets
        // the height to 0 when bounds are in use.
        TouchRig->GetTransform().SetPosition({p.x + kFollowOffset, p.y, p.z + kFollowOffset});
        Clamp();
    }
    if (IsActiveAndEnabled()) {
        StartRoutine(ResetFollow());
    }
}

// For this second Update eases twice a frame, so the view catches up faster after a re-centre.
engine::Routine CameraRig::ResetFollow() {
    co_await engine::WaitSeconds{1};
    isfollowing = false;
}

void CameraRig::Update() {
    if (isfollowing) {
        Ease();
    }
    if (!TouchRig) {
        engine::Log::Warning(
            "Camera pointer rig is not set. Create and assign an empty gameobject as a rig if "
            "you haven't already.");
        // Disabling the component stops Update, so the warning is not repeated every frame.
        SetEnabled(false);
        return;
    }
    const auto& input = Owner().GetWorld().Service<engine::InputState>();
    if (input.TouchCount() == 1) {
        engine::Touch touch = input.GetTouch(0);
        engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
        if (touch.phase == engine::TouchPhase::Began) {
            // Decided only when the touch begins and kept until the next one begins, so a finger
            // sliding off a button does not start a drag.
            touchOnUi_ = events && (events->IsPointerOverGameObject(touch.fingerId) ||
                                    events->IsAnySelected());
            if (touchOnUi_) {
                return;
            }
        }
        // A press on the interface (a HUD button) is no drag, also when it is released.
        if (!touchOnUi_) {
            OneTouch();
        }
    } else if (input.TouchCount() == 2 && AllowZooming) {
        Pinch();
    }
    // The glide runs on after the finger has left, until it has slowed to a stop.
    if (input.TouchCount() != 2 && !dragPan && !touchOnUi_) {
        Glide();
    }
    Ease();
}

void CameraRig::OneTouch() {
    engine::Touch touch = Owner().GetWorld().Service<engine::InputState>().GetTouch(0);
    const engine::Vec3 at{touch.position.x, touch.position.y, 0};
    if (CameraObject && !CameraObject->ActiveInHierarchy()) {
        ResetPosition();
        return;
    }
    // With panning off, a touch also cancels a glide in progress. Since dragPan stays false,
    // switching panning on in mid-touch starts no drag before the next touch.
    if (!AllowPanning) {
        dragPan = false;
        flickPan = false;
        return;
    }
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            dragPan = true;
            flickPan = false;
            currentSlowdownRatio = 1;
            startTouchedPos = lastTouchedPos = at;
            movementDelta = {};
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            lastTouchedPos = at;
            dragPan = false;
            // movementDelta is left as the last DragStep set it; that is the speed the glide
            // starts from.
            flickPan = true;
            break;
        default:
            // Measured from where the touch began, not from the last frame.
            isPanning = engine::Vec3::Distance(startTouchedPos, at) > 0;
            if (dragPan) {
                DragStep(touch.position);
            }
            Clamp();
            lastTouchedPos = at;
            break;
    }
}

void CameraRig::DragStep(engine::Vec2 pointer) {
    if (cameraClass && CameraObject && CameraObject->GetTransform().Parent()) {
        engine::Vec3 v =
            cameraClass->WorldToViewportPoint(CameraObject->GetTransform().Parent()->Position());
        cameraOffset = {v.x - 0.5f, 0, v.z};
    }
    engine::Vec3 delta =
        (lastTouchedPos - engine::Vec3{pointer.x, pointer.y, 0}) - cameraOffset * 2;
    movementDelta = delta;
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires. With MaxZoomIn 2 and MaxZoomOut 10 the range is 2 to 5, so a zoom of 8 counts as
    // 5.
    float c = std::clamp(Zoom(), MaxZoomIn, std::max(MaxZoomIn, MaxZoomOut * 0.5f));
    // Turns the screen drag by 45 degrees to fit the isometric view: a delta of (10, 0) gives (5,
    // -5) on the ground, and (0, 10) gives (5, 5).
    MovePointer((delta.x + delta.y) * 0.5f, (delta.y - delta.x) * 0.5f,
                0.03f * PanSpeed * c / (MaxZoomOut + 0.5f * MaxZoomIn));
}

void CameraRig::MovePointer(float f, float g, float factor) {
    engine::Transform& pointer = TouchRig->GetTransform();
    engine::Vec3 local{f * factor, 0, g * factor};
    pointer.SetPosition(pointer.Position() + pointer.Rotation() * local);
}

void CameraRig::Glide() {
    if (!UseFlickPanning || !flickPan || !TouchRig) {
        return;
    }
    // movementDelta is scaled in place each frame, so the slowing compounds. With SlowdownRatio
    // 0.5 and frames of 0.1 s the factor goes 0.95, then 0.90, and the delta shrinks to 0.95 and
    // then 0.855 of its start.
    if (!DecayGlide(currentSlowdownRatio, SlowdownRatio, engine::Time::DeltaTime(),
                    movementDelta)) {
        flickPan = false;
    } else {
        float c = std::clamp(Zoom(), MaxZoomIn, std::max(MaxZoomIn, MaxZoomOut * 0.5f));
        MovePointer((movementDelta.x + movementDelta.y) * 0.5f,
                    (movementDelta.y - movementDelta.x) * 0.5f, 0.03f * c / (0.5f * MaxZoomOut));
    }
    Clamp();
}

void CameraRig::Pinch() {
    const auto& input = Owner().GetWorld().Service<engine::InputState>();
    engine::Touch a = input.GetTouch(0), b = input.GetTouch(1);
    float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Length();
    float now = (a.position - b.position).Length();
    // Spreading the fingers makes this negative and so zooms in: 200 pixels apart before and 220
    // now gives -20.
    float d = before - now;
    if (isOrthographic) {
        SetZoom(std::clamp(Zoom() + d * orthoZoomSpeed, MaxZoomIn, MaxZoomOut));
        return;
    }
    float fov = Zoom() + d * perspectiveZoomSpeed;
    if (fov < 10) {
        // Perspective zoom is an angle, with a fixed floor of 10 instead of MaxZoomIn. A
        // MaxZoomOut of 180 caps it at 179.9, short of a flat 180 degrees.
        fov = 10;
    } else if (fov > MaxZoomOut * 179.9f / 180) {
        fov = MaxZoomOut * 179.9f / 180;
    }
    SetZoom(fov);
}

void CameraRig::Clamp() {
    if (!UseBoundary || !TouchRig) {
        return;
    }
    engine::Vec3 p = TouchRig->GetTransform().Position();
    TouchRig->GetTransform().SetPosition({std::clamp(p.x, LeftBoundary, RightBoundary), 0,
                                          std::clamp(p.z, BottomBoundary, TopBoundary)});
}

void CameraRig::Ease() {
    if (!TouchRig) {
        return;
    }
    engine::Vec3 p = TouchRig->GetTransform().Position();
    engine::Transform& self = GetTransform();
    // Limited to 1 so that a long frame lands on the pointer instead of overshooting it.
    float t = engine::Clamp01(kEaseRate * engine::Time::DeltaTime());
    self.SetPosition(engine::Vec3::Lerp(self.Position(), {p.x, 0, p.z}, t));
}

// Gives 0 without a camera, which DragStep and Glide raise to MaxZoomIn.
float CameraRig::Zoom() const {
    if (!cameraClass) {
        return 0;
    }
    return isOrthographic ? cameraClass->orthographicSize : cameraClass->fieldOfView;
}

void CameraRig::SetZoom(float value) {
    if (!cameraClass) {
        return;
    }
    (isOrthographic ? cameraClass->orthographicSize : cameraClass->fieldOfView) = value;
}

void CameraRig::ResetPosition() {
    if (TouchRig) {
        TouchRig->GetTransform().SetPosition(defaultPosition);
    }
    if (cameraClass) {
        cameraClass->orthographicSize = 5;
    }
}

// A positive size zooms out. Under a perspective camera the same call changes the field of view,
// because SetZoom picks the field.
void CameraRig::ZoomCameraOrthographic(float size) {
    if (AllowZooming) {
        SetZoom(std::clamp(Zoom() + size, MaxZoomIn, MaxZoomOut));
    }
}

void CameraRig::MoveCameraTo() {
    if (Destination) {
        MoveCameraTo(*Destination, 1);
    }
}

// Moves the rig itself and leaves TouchRig where it is. The interval is a share of the way, not a
// time: 0.5 goes halfway, 1 arrives at once.
void CameraRig::MoveCameraTo(const engine::SceneObject& destination, float interval) {
    engine::Vec3 d = destination.GetTransform().Position();
    engine::Transform& self = GetTransform();
    self.SetPosition(engine::Vec3::Lerp(self.Position(), {d.x, 0, d.z}, interval));
}

}  // namespace game
