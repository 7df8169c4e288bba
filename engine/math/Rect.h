#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned 2D rectangle given by its minimum corner (x, y) and its size. Contains
// includes the minimum edges and excludes the maximum edges.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    // The edges at x and x + width (y and y + height); with a negative size XMin exceeds XMax.
    constexpr float XMin() const { return x; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMin() const { return y; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    void SetCenter(const Vector2& c) {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }
    void SetPosition(const Vector2& p) {
        x = p.x;
        y = p.y;
    }
    void SetSize(const Vector2& s) {
        width = s.x;
        height = s.y;
    }

    // A rectangle of negative width or height contains nothing.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool Contains(const Vector3& p) const { return Contains(Vector2{p.x, p.y}); }
    // allowInverse treats a negative width or height as the rectangle it spans.
    constexpr bool Contains(const Vector2& p, bool allowInverse) const {
        if (!allowInverse) {
            return Contains(p);
        }
        return Normalized().Contains(p);
    }
    // True when the interiors intersect (touching edges do not overlap).
    constexpr bool Overlaps(const Rect& other) const {
        return other.x + other.width > x && other.x < x + width && other.y + other.height > y &&
               other.y < y + height;
    }
    constexpr bool Overlaps(const Rect& other, bool allowInverse) const {
        if (!allowInverse) {
            return Overlaps(other);
        }
        return Normalized().Overlaps(other.Normalized());
    }
    // The same area with a non-negative width and height.
    constexpr Rect Normalized() const {
        return {width < 0.0f ? x + width : x, height < 0.0f ? y + height : y, width < 0.0f ? -width : width,
                height < 0.0f ? -height : height};
    }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) {
    return !(a == b);
}

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
