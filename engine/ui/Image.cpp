/*
 * Builds the triangles of a sprite or plain colour box and decides which points of it can be hit.
 * DrawingRect() fits the box first, and both drawing and hit testing of a filled image start from
 * that box. Horizontal and vertical fills cut a smaller quad, while radial fills share
 * RadialFor(), which turns method, origin and direction into a centre and a signed sweep. Because
 * both sides use the same sweep, a change to the fill geometry must keep them in step.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// The fan of a radial fill: the centre, its start direction (radians, counter-clockwise from +x) and
// the swept angle (negative = clockwise).
struct Radial {
    Vector2 Center;
    float Start;
    float Sweep;
};

// The origin is masked to 0..3, so 5 acts as 1. Each start table holds the clockwise start; the
// counter-clockwise sweep begins at the other end of the same range. Radial90 at origin 0 runs
// from pi/2 down to 0 clockwise, or from 0 up to pi/2 otherwise, so a full amount covers the same
// quarter either way.
Radial RadialFor(FillMethod method, int origin, float amount, bool clockwise, const Rect& r) {
    const float pi = Mathf::PI;
    const float sign = clockwise ? -1.0f : 1.0f;
    if (method == FillMethod::Radial90) {
        // Corner, and the edge the sweep starts along (clockwise from the corner's vertical edge).
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float clockwiseStart[4] = {pi / 2, 0, -pi / 2, pi};
        const Vector2 c = corners[origin & 3];
        const float start = clockwise ? clockwiseStart[origin & 3] : clockwiseStart[origin & 3] - pi / 2;
        return {Vector2(r.x + r.width * c.x, r.y + r.height * c.y), start, sign * amount * pi / 2};
    }
    static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    if (method == FillMethod::Radial180) {
        static const float clockwiseStart[4] = {pi, pi / 2, 0, -pi / 2};
        const Vector2 e = edges[origin & 3];
        const float start = clockwise ? clockwiseStart[origin & 3] : clockwiseStart[origin & 3] + pi;
        return {Vector2(r.x + r.width * e.x, r.y + r.height * e.y), start, sign * amount * pi};
    }
    // Radial360: from the centre, starting towards the origin edge.
    static const float starts[4] = {-pi / 2, pi, pi / 2, 0};
    return {r.Center(), starts[origin & 3], sign * amount * 2 * pi};
}

// Where a ray from inside the rect leaves it.
Vector2 ToEdge(const Rect& r, const Vector2& from, float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    float t = INFINITY;
    // The nearest side the ray heads for decides the distance. The small threshold matters when
    // the ray starts on a corner: the cosine of pi/2 is a tiny nonzero float, and without the
    // threshold the side at distance 0 would win and collapse the point onto the corner.
    if (dx > 1e-6f)
        t = std::min(t, (r.XMax() - from.x) / dx);
    if (dx < -1e-6f)
        t = std::min(t, (r.XMin() - from.x) / dx);
    if (dy > 1e-6f)
        t = std::min(t, (r.YMax() - from.y) / dy);
    if (dy < -1e-6f)
        t = std::min(t, (r.YMin() - from.y) / dy);
    if (!std::isfinite(t))
        t = 0;
    return Vector2(from.x + dx * t, from.y + dy * t);
}

// Brings an angle into one positive turn. fmod keeps the sign, so -pi/2 needs a full turn added
// and becomes 3pi/2.
float Wrap(float a) {
    const float two = 2 * Mathf::PI;
    a = std::fmod(a, two);
    return a < 0 ? a + two : a;
}

}  // namespace

void Image::SetFillAmount(float amount) noexcept {
    // NaN is caught here because it would pass neither the "full" nor the "empty" test in
    // PopulateMesh() and would end up in the vertices.
    _fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

const Texture* Image::MainTexture() const {
    // Without a sprite the null texture draws as white, leaving a plain colour box.
    return _sprite ? _sprite->GetTexture().get() : nullptr;
}

Rect Image::DrawingRect() const {
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr)
        return Rect();
    Rect r = rt->GetRect();
    if (_preserveAspect && _sprite && _sprite->GetRect().height > 0 && r.height > 0) {
        const float spriteAspect = _sprite->GetRect().width / _sprite->GetRect().height;
        const float rectAspect = r.width / r.height;
        const Vector2 pivot = rt->Pivot();
        // A sprite wider than the rect keeps the full width and loses height; otherwise it keeps
        // the height. A 200x100 sprite in a 100x100 rect gets height 50, and a pivot y of 0.5
        // moves it up by 25.
        if (spriteAspect > rectAspect) {
            const float h = r.width / spriteAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    return r;
}

void Image::PopulateMesh(UiMesh& mesh) const {
    const Rect r = DrawingRect();
    const Rect uv = _sprite ? _sprite->UVRect() : Rect(0, 0, 1, 1);
    const Color color = GetColor();
    if (_type != ImageType::Filled || _fillAmount >= 1.0f) {
        mesh.AddQuad(r, uv, color);
        return;
    }
    if (_fillAmount <= 0.0f)
        return;
    auto uvAt = [&](const Vector2& p) {
        const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
        const float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
        return Vector2(uv.x + uv.width * fx, uv.y + uv.height * fy);
    };
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        Rect part = r;
        Rect partUv = uv;
        if (_fillMethod == FillMethod::Horizontal) {
            // The texture part shrinks by the same fraction as the quad, so the picture is
            // cropped, not squeezed. Width 200 at 0.25 gives 50, which origin 1 places from 150 to
            // 200.
            part.width = r.width * _fillAmount;
            partUv.width = uv.width * _fillAmount;
            if (_fillOrigin == 1) {
                part.x = r.XMax() - part.width;
                partUv.x = uv.XMax() - partUv.width;
            }
        } else {
            part.height = r.height * _fillAmount;
            partUv.height = uv.height * _fillAmount;
            if (_fillOrigin == 1) {
                part.y = r.YMax() - part.height;
                partUv.y = uv.YMax() - partUv.height;
            }
        }
        mesh.AddQuad(part, partUv, color);
        return;
    }
    const Radial radial = RadialFor(_fillMethod, _fillOrigin, _fillAmount, _fillClockwise, r);
    // Fan points at the start, at every rect corner passed, and at the end.
    std::vector<float> angles{radial.Start};
    const Vector2 corners[4] = {
        {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    std::vector<std::pair<float, float>> cornerSteps;  // progress along the sweep, angle
    for (const Vector2& c : corners) {
        const Vector2 d = c - radial.Center;
        // A Radial90 centre is itself a corner, and a zero offset has no direction.
        if (d.SqrMagnitude() < 1e-8f)
            continue;
        const float a = std::atan2(d.y, d.x);
        // Measures how far into the sweep the corner lies, in the sweep's own direction. In a
        // square with Radial360, origin 0, clockwise at 0.5, the sweep is pi: the bottom-left
        // corner lies at pi/4 and the top-left at 3pi/4, so both are used, while the top-right at
        // 5pi/4 is not.
        const float along = radial.Sweep < 0 ? Wrap(radial.Start - a) : Wrap(a - radial.Start);
        if (along > 0 && along < std::fabs(radial.Sweep)) {
            cornerSteps.emplace_back(along, a);
        }
    }
    // The corners were visited in a fixed order, but the fan needs its rim points in sweep order
    // or its triangles would overlap.
    std::sort(cornerSteps.begin(), cornerSteps.end());
    for (const auto& step : cornerSteps)
        angles.push_back(step.second);
    angles.push_back(radial.Start + radial.Sweep);
    std::vector<ColorVertex> fan;
    fan.push_back({{radial.Center.x, radial.Center.y, 0}, uvAt(radial.Center), color});
    for (float a : angles) {
        const Vector2 p = ToEdge(r, radial.Center, a);
        fan.push_back({{p.x, p.y, 0}, uvAt(p), color});
    }
    mesh.AddFan(fan);
}

bool Image::IsRaycastLocationValid(const Vector2& local) const {
    if (_type != ImageType::Filled || _fillAmount >= 1.0f)
        return true;
    if (_fillAmount <= 0.0f)
        return false;
    const Rect r = DrawingRect();
    if (_fillMethod == FillMethod::Horizontal) {
        // The fraction across the box is compared with the shown part. At width 200 and amount
        // 0.25, x = 40 gives 0.2 and hits from the left; with origin 1 a hit needs x of at least
        // 150.
        const float f = r.width != 0 ? (local.x - r.x) / r.width : 0;
        return _fillOrigin == 1 ? f >= 1 - _fillAmount : f <= _fillAmount;
    }
    if (_fillMethod == FillMethod::Vertical) {
        const float f = r.height != 0 ? (local.y - r.y) / r.height : 0;
        return _fillOrigin == 1 ? f >= 1 - _fillAmount : f <= _fillAmount;
    }
    const Radial radial = RadialFor(_fillMethod, _fillOrigin, _fillAmount, _fillClockwise, r);
    const Vector2 d = local - radial.Center;
    const float a = std::atan2(d.y, d.x);
    // Same measure as for the corners in PopulateMesh(), but the end of the sweep counts as
    // inside.
    const float along = radial.Sweep < 0 ? Wrap(radial.Start - a) : Wrap(a - radial.Start);
    return along <= std::fabs(radial.Sweep);
}

void Image::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_type));
    visitor(ENGINE_FIELD(_fillMethod));
    visitor(ENGINE_FIELD(_fillOrigin));
    visitor(ENGINE_FIELD(_fillAmount));
    visitor(ENGINE_FIELD(_fillClockwise));
    visitor(ENGINE_FIELD(_preserveAspect));
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::Image);
