/*
 * Implements the vector, quaternion and colour operations that need more than a line. Quaternions
 * are built from axis and angle, from Euler degrees or from a view direction, and are combined by
 * a product that applies its right operand first. Euler and EulerAngles share one axis order, so a
 * change to one must be matched in the other.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

Vec3 Vec3::Normalized() const {
    float len = Length();
    // Lengths up to 1e-6 give the zero vector instead of a division by almost zero; callers test
    // for that result.
    return len > 1e-6f ? *this / len : Vec3{};
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Two cross products replace the full product of q, v and the conjugate of q. This holds only
    // for a quaternion of unit length.
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    // z first, then x, then y (y is applied last, outermost).
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) {
        r += 360.0f;
    }
    // Values a hair below a full turn count as 0, so rounding noise does not show as 360: -90
    // becomes 270, and 359.9999 becomes 0.
    return r >= 359.9995f ? 0.0f : r;
}
}  // namespace

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler for the y-x-z composition.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, for which asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // With x within about 0.8 degrees of plus or minus 90, y and z turn about nearly the same
        // axis. The whole turn is then given to y, and z is set to 0.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    }
    return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    // A normalized vector has length 1 or 0, so 0.5 merely tells the two apart.
    if (f.Length() < 0.5f) {
        return Identity();
    }
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r.Length() < 0.5f) {
        r = Vec3::Cross({0, 0, 1}, f).Normalized();
    }
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix with columns r, u, f to a quaternion.
    float trace = r.x + u.y + f.z;
    Quat q;
    // Each branch first computes a component that is large enough to divide by, since s is four
    // times that component. Forward (0,0,-1) with up (0,1,0) has trace -1 and takes the u.y
    // branch: s is 4 and q is (0,1,0,0), a half turn about y.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q;
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping one makes the blend take the
    // shorter arc.
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa, wb;
    // Below about 1.8 degrees the sine nears zero, so plain linear weights are used; the division
    // by n then restores unit length.
    if (cosTheta > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float theta = std::acos(cosTheta);
        float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quat q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}
}  // namespace

bool Color::FromHex(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give three passes and leave alpha at 1, nine give four. "#FF8000" yields 1,
    // 128/255 and 0. A bad digit returns before out is touched.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]);
        int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace engine
