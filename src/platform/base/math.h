#pragma once
// Small value types shared by every part of the engine: vectors, quaternions, colours.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ps {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares the floats exactly, with no tolerance: two results that differ by rounding are
    // unequal, and a NaN makes a vector unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float Dot(Vector2 o) const { return x * o.x + y * o.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so a 2D value never becomes a 3D one unnoticed; xy() goes the other way and drops
    // z.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const {
        float l = Length();
        // A vector too short to have a usable direction gives zero instead of a division by almost
        // nothing. (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
        return l > 1e-12f ? *this / l : Vector3{};
    }
    constexpr float Dot(Vector3 o) const { return x * o.x + y * o.y + z * o.z; }
    // Order matters: Right cross Up gives Forward, and swapping the two flips the sign.
    constexpr Vector3 Cross(Vector3 o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    /// Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
};

/// Unit quaternion for rotations (x, y, z, w).
struct Quaternion {
    // The defaults are the rotation that changes nothing, which Identity() relies on.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quaternion&) const = default;
    static constexpr Quaternion Identity() { return {}; }
    /// Rotation from Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(Vector3 deg) {
        // A quaternion holds the sine and cosine of half the angle. For (0, 90, 0), h.y is 45
        // degrees, and the result has y and w of about 0.707 and x and z of 0.
        const Vector3 h = deg * (kDeg2Rad * 0.5f);
        const float cx = std::cos(h.x), sx = std::sin(h.x);
        const float cy = std::cos(h.y), sy = std::sin(h.y);
        const float cz = std::cos(h.z), sz = std::sin(h.z);
        return {sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
                cx * cy * cz + sx * sy * sz};
    }
    // The axis may have any length but zero: Normalized() would leave a zero axis at zero, and the
    // result would generally not be of unit length.
    static Quaternion AngleAxis(float deg, Vector3 axis) {
        const Vector3 a = axis.Normalized();
        const float h = deg * kDeg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // The right-hand rotation acts first: (a * b) * v equals a * (b * v) up to rounding. Swapping
    // the factors generally gives another rotation.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Negating the vector part gives the inverse only at unit length; there is no division by the
    // squared length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // Equals q * v * inverse(q) for a unit quaternion, with two cross products in place of two
    // full products. A turn of 90 degrees about Up takes Forward to Right.
    constexpr Vector3 operator*(Vector3 v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = u.Cross(v) * 2.0f;
        return v + t * w + u.Cross(t);
    }
    /// Euler angles in degrees (each in [0, 360)), the inverse of Euler().
    Vector3 EulerAngles() const {
        auto wrap = [](float d) {
            // fmod keeps the sign of its input, so a negative angle needs one more turn: -30
            // becomes 330.
            d = std::fmod(d, 360.0f);
            return d < 0 ? d + 360.0f : d;
        };
        // Rounding can push the value just past 1, where asin would return NaN.
        const float sinx = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
        // asin only covers -90 to 90 degrees, so the angles can differ from those given to Euler()
        // while the rotation is the same: (100, 0, 0) comes back as about (80, 180, 180).
        const float ax = std::asin(sinx);
        const float ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        const float az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
        return {wrap(ax * kRad2Deg), wrap(ay * kRad2Deg), wrap(az * kRad2Deg)};
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        // A quaternion and its negation are the same rotation. Flipping b when the dot product is
        // negative takes the shorter way round.
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // Nearly equal inputs make sin(th) close to 0, and dividing by it would lose precision. A
        // straight blend is accurate enough here, but it cuts inside the unit sphere, so the
        // result is scaled back to length 1.
        if (d > 0.9995f) {
            Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                         a.w + (b.w - a.w) * t};
            const float l = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
            return {r.x / l, r.y / l, r.z / l, r.w / l};
        }
        const float th = std::acos(d), s = std::sin(th);
        const float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
};

/// Linear RGBA colour, each channel in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// From 0xRRGGBB or 0xRRGGBBAA written as 8 hex digits when hasAlpha.
    static constexpr Color Hex(uint32_t rgb, bool hasAlpha = false) {
        if (hasAlpha) return {Channel(rgb, 24), Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0)};
        return {Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0), 1.0f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

  private:
    /// The byte of `rgb` at `shift` bits, as a fraction of 255.
    static constexpr float Channel(uint32_t rgb, int shift) {
        return static_cast<float>((rgb >> shift) & 255) / 255.0f;
    }
};

inline constexpr float Lerp(float a, float b, float t) {
    // Exactly a at t = 0 for finite inputs; at t = 1 rounding can leave it slightly off b.
    return a + (b - a) * t;
}
inline constexpr float Clamp01(float v) {
    // A NaN fails both comparisons and is returned unchanged.
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace ps
