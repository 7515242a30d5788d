#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class FieldList;
class Camera;
}  // namespace engine

namespace game {

/// Drags any object with one finger, gliding on after a flick; the transport map pans this way.
class ObjectPanner : public engine::Component {
public:
    /// World units moved per pixel of drag (times Speed).
    static constexpr float kUnitsPerPixel = 0.011f;

    engine::Ref<engine::SceneObject> ObjectToPan;
    /// Designer reference; nothing reads it.
    engine::Ref<engine::Camera> cameraClass;
    bool AllowPanning = true;
    bool UseFlickPanning = true;
    float SlowdownRatio = 0.5f;
    float Speed = 1;
    bool UseBoundary = false;
    float TopBoundary = 12, BottomBoundary = -5, LeftBoundary = -10, RightBoundary = 10;
    float currentSlowdownRatio = 1;
    bool dragPan = false, flickPan = false;
    engine::Vec3 startTouchedPos, lastTouchedPos, movementDelta, cameraOffset;
    bool isPanning = false;
    engine::Vec3 defaultPosition;

    static void Describe(engine::FieldList<ObjectPanner>& fields);

    bool IsPanning() const { return isPanning; }
    /// Puts ObjectToPan at defaultPosition (world).
    void ResetPosition();

protected:
    void Update() override;
};

}  // namespace game
