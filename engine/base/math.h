/*
 * Small value types for 2-D geometry and colour, with the angle conversions beside them. Points
 * and offsets share one vector type, which rectangles are built on and affine transforms act upon.
 * Transforms compose by multiplication, carry points forward with apply() and back through
 * inverted(). Everything is held by value, so copies share nothing.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace eng {

// The one pi. The degree factors are rounded to float once from the exact ratios, so an angle
// converted anywhere gives the same float.
constexpr double kPiExact = 3.14159265358979323846;
constexpr float kPi = float(kPiExact);
constexpr float kRadPerDeg = float(kPiExact / 180.0);
constexpr float kDegPerRad = float(180.0 / kPiExact);
constexpr float degToRad(float d) {
    return d * kRadPerDeg;
}
constexpr float radToDeg(float r) {
    return r * kDegPerRad;
}
// The game's tuning and its recorded replays were made with exactly these factors.
static_assert(kRadPerDeg == 0.017453292f && kDegPerRad == 57.29578f);

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares exactly, without a tolerance: results that differ by one rounding step are unequal,
    // while 0 and -0 are equal.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Axis-aligned rectangle; containment includes the edges.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    // A zero-size rectangle still contains its origin. With x 0 and width -5, maxX() is -5, below
    // minX(), so no point fits.
    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Tests for a gap on either axis and negates it. Touching edges count as overlap: spans 0..10
    // and 10..20 leave no gap, since 10 < 10 is false.
    constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

// 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, because a direction or offset must turn and scale but not move.
    constexpr Vec2 applyVector(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }

    // (this * o)(p) == this(o(p))
    constexpr Affine operator*(const Affine& o) const {
        // The right operand acts first, so order matters. With T = translation(10, 0) and S
        // scaling by 2, (T * S) takes x = 1 to 2 and then 12, while (S * T) takes it to 11 and
        // then 22.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    Affine inverted() const {
        float det = a * d - b * c;
        // A zero determinant means the plane is flattened to a line or point and cannot be undone.
        // The all-zero result sends every finite point to the origin and avoids dividing by zero.
        if (det == 0) return Affine{0, 0, 0, 0, 0, 0};
        float inv = 1.0f / det;
        Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        // Chosen so that the inverse takes (tx, ty) back to the origin, using the already inverted
        // linear part. For scale 2 and tx 10, r.a is 0.5 and r.tx is -5, so 12 maps back to 6 - 5
        // = 1.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

}  // namespace eng
