/*
 * Builds, applies, chains and inverts transforms under a column-vector convention, so in a * b the
 * right-hand one acts first. TRS fills the columns with rotated, scaled axes. The product carries
 * the inner translation through MultiplyPoint, while Inverse turns its own with MultiplyVector,
 * which ignores translation.
 */
#pragma once
// 3x4 affine matrix (rotation, scale and translation) used by Transform.
#include "platform/base/math.h"

namespace ps {

struct Affine {
    // Rows of the linear part, then the translation column.
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t{};

    /// Translation * rotation * scale.
    static Affine TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        Affine a;
        // Scaling each axis before rotating it gives one column. With no rotation, scale (2, 3, 4)
        // puts 2, 3, 4 on the diagonal.
        const Vector3 cx = rotation * Vector3{scale.x, 0, 0};
        const Vector3 cy = rotation * Vector3{0, scale.y, 0};
        const Vector3 cz = rotation * Vector3{0, 0, scale.z};
        a.m[0][0] = cx.x;
        a.m[1][0] = cx.y;
        a.m[2][0] = cx.z;
        a.m[0][1] = cy.x;
        a.m[1][1] = cy.y;
        a.m[2][1] = cy.z;
        a.m[0][2] = cz.x;
        a.m[1][2] = cz.y;
        a.m[2][2] = cz.z;
        a.t = position;
        return a;
    }
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    constexpr Vector3 MultiplyPoint(Vector3 p) const { return MultiplyVector(p) + t; }
    constexpr Affine operator*(const Affine& o) const {
        Affine r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        // Scale 2 with shift 5, applied to an inner shift of 3, gives 11.
        r.t = MultiplyPoint(o.t);
        return r;
    }
    /// Inverse; a singular matrix (a zero scale) inverts to zero in the degenerate directions.
    Affine Inverse() const {
        const float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
                    h = m[2][1], i = m[2][2];
        // First-row cofactors: they yield the determinant and are reused as the inverse's first
        // column.
        const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
        const float det = a * A + b * B + c * C;
        Affine r;
        // A near-zero determinant zeroes the translation too, so every point maps to the origin.
        if (std::fabs(det) < 1e-20f) {
            for (auto& row : r.m)
                for (float& x : row) x = 0;
            r.t = {};
            return r;
        }
        const float inv = 1.0f / det;
        r.m[0][0] = A * inv;
        r.m[0][1] = -(b * i - c * h) * inv;
        r.m[0][2] = (b * f - c * e) * inv;
        r.m[1][0] = B * inv;
        r.m[1][1] = (a * i - c * g) * inv;
        r.m[1][2] = -(a * f - c * d) * inv;
        r.m[2][0] = C * inv;
        r.m[2][1] = -(a * h - b * g) * inv;
        r.m[2][2] = (a * e - b * d) * inv;
        // Scale 2 with shift 5 inverts to scale 0.5 with shift -2.5, so 7 returns to 1.
        r.t = -r.MultiplyVector(t);
        return r;
    }
};

}  // namespace ps
