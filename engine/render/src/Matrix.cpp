/*
 * Builds and combines 4x4 transforms that act on column vectors, so in a product the right-hand
 * matrix applies first and translation sits in the last column. The builders set a few entries of
 * a default Mat4 and rely on that default being the identity. Both projections look down negative
 * z and map the near and far planes to depths -1 and 1.
 */
#include "engine/render/Matrix.h"

#include <cmath>

namespace engine {

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += At(row, k) * o.At(k, c);
            }
            r.At(row, c) = sum;
        }
    }
    return r;
}

// Leaves the result undivided and hands back w for the caller to inspect; with a Perspective
// matrix w is -p.z, positive in front of the camera.
Vec3 Mat4::MultiplyPoint(Vec3 p, float& w) const {
    Vec3 r{At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
           At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
           At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
    w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    float w = 1;
    Vec3 r = MultiplyPoint(p, w);
    // Affine matrices give w = 1, so the divide changes nothing for them.
    return w != 0 ? r / w : r;
}

// Leaves out the last column, so translation has no effect. Scale does change the length, which is
// why AddPrimitive normalizes its normals.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

// Works for either storage order of `m`, because transposing a matrix transposes its inverse too.
Mat4 Mat4::Inverse() const {
    // Cofactor expansion (the classic 4x4 inverse).
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // A nearly singular matrix yields the identity, with no sign to the caller. A uniform scale of
    // 0.01 has a determinant of 0.000001 and is still inverted, while a zero scale on one axis is
    // not.
    if (std::fabs(det) < 1e-12f) {
        return Identity();
    }
    Mat4 r;
    for (int i = 0; i < 16; ++i) {
        r.m[i] = inv[i] / det;
    }
    return r;
}

Mat4 Mat4::Translate(Vec3 t) {
    Mat4 r;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

// The columns are the images of the three axes, so the matrix turns a vector as `q` does.
Mat4 Mat4::Rotate(Quat q) {
    Mat4 r;
    Vec3 cx = q * Vec3{1, 0, 0}, cy = q * Vec3{0, 1, 0}, cz = q * Vec3{0, 0, 1};
    r.At(0, 0) = cx.x, r.At(1, 0) = cx.y, r.At(2, 0) = cx.z;
    r.At(0, 1) = cy.x, r.At(1, 1) = cy.y, r.At(2, 1) = cy.z;
    r.At(0, 2) = cz.x, r.At(1, 2) = cz.y, r.At(2, 2) = cz.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

// `aspect` is width over height and must not be zero, and the clip distances must differ. With
// near 1 and far 3 the depth entries are -2 and -3: z = -1 gives -1 with w = 1, and z = -3 gives 3
// with w = 3, so depth 1.
Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    float f = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
    Mat4 r;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    r.At(2, 2) = (farClip + nearClip) / (nearClip - farClip);
    r.At(2, 3) = 2 * farClip * nearClip / (nearClip - farClip);
    // Puts -z into w, so that the later divide shrinks distant points.
    r.At(3, 2) = -1;
    r.At(3, 3) = 0;
    return r;
}

// `size` is half the visible height: y = size maps to 1, and so does x = size * aspect. w stays 1,
// so distance does not shrink anything.
Mat4 Mat4::Orthographic(float size, float aspect, float nearClip, float farClip) {
    Mat4 r;
    r.At(0, 0) = 1.0f / (size * aspect);
    r.At(1, 1) = 1.0f / size;
    r.At(2, 2) = -2.0f / (farClip - nearClip);
    r.At(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return r;
}

}  // namespace engine
