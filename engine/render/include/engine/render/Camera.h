#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Matrix.h"

namespace engine {

/// A camera looking along its object's forward (+z) axis. Viewport points run from (0, 0) at
/// the bottom-left to (1, 1) at the top-right; screen points are pixels of engine::Screen.
class Camera : public Component {
public:
    /// Vertical field of view in degrees (perspective cameras).
    float fieldOfView = 60;
    bool orthographic = false;
    /// Half the vertical size of the view in world units (orthographic cameras).
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    static void Describe(FieldList<Camera>& fields);

    /// The camera tagged "MainCamera", or else the first active camera; nullptr when none.
    static Camera* Main();

    float Aspect() const;
    /// World to OpenGL eye space (eye looks down -z).
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    /// x, y in viewport units; z is the distance in front of the camera in world units.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// x, y in pixels; z as above.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The world point at screen pixel (x, y) and z world units in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// The ray from the camera through a screen pixel, starting on the near plane.
    Ray ScreenPointToRay(Vec2 screen) const;
};

}  // namespace engine
