#pragma once

#include "engine/core/Math.h"

namespace engine {

/// A 4x4 matrix in column-major order (as OpenGL reads it): m[column * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    /// Transforms a point (w = 1) and divides by w.
    Vec3 MultiplyPoint(Vec3 p) const;
    /// Transforms a point and returns the homogeneous w as well.
    Vec3 MultiplyPoint(Vec3 p, float& w) const;
    Vec3 MultiplyVector(Vec3 v) const;
    /// The inverse; the identity when the matrix is singular.
    Mat4 Inverse() const;

    static Mat4 Identity() { return {}; }
    static Mat4 Translate(Vec3 t);
    static Mat4 Rotate(Quat q);
    static Mat4 Scale(Vec3 s);
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s) { return Translate(t) * Rotate(r) * Scale(s); }
    /// Right-handed OpenGL perspective (camera looks down -z); vertical field of view in degrees.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    /// OpenGL orthographic projection of a box of half height `size`.
    static Mat4 Orthographic(float size, float aspect, float nearClip, float farClip);
};

}  // namespace engine
