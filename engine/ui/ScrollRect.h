#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/json/EnumNames.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"

namespace engine::ui {

class RectTransform;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };
ENGINE_ENUM_NAMES(ScrollMovementType, Unrestricted, Elastic, Clamped);

// Drags its content inside the viewport (default: its own rect). Elastic content may be pulled past
// the edges (with growing resistance) and springs back in about Elasticity seconds; released content
// keeps its velocity, slowed by DecelerationRate per second, when Inertia is on. Runs in LateUpdate
// on unscaled time.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    ENGINE_COMPONENT(ScrollRect)

    ENGINE_FIELDS(ScrollRect);

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* Viewport() const { return _viewport.Get(); }
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const noexcept { return _horizontal; }
    void SetHorizontal(bool value) noexcept { _horizontal = value; }
    bool Vertical() const noexcept { return _vertical; }
    void SetVertical(bool value) noexcept { _vertical = value; }
    ScrollMovementType MovementType() const noexcept { return _movementType; }
    void SetMovementType(ScrollMovementType type) noexcept { _movementType = type; }
    float Elasticity() const noexcept { return _elasticity; }
    void SetElasticity(float seconds) noexcept { _elasticity = seconds; }
    bool Inertia() const noexcept { return _inertia; }
    void SetInertia(bool value) noexcept { _inertia = value; }
    float DecelerationRate() const noexcept { return _decelerationRate; }
    void SetDecelerationRate(float rate) noexcept { _decelerationRate = rate; }

    // Content velocity in viewport units per second.
    const Vector2& Velocity() const noexcept { return _velocity; }
    void SetVelocity(const Vector2& v) noexcept { _velocity = v; }
    // 0 = content at its left / bottom edge, 1 = at its right / top edge; 0 when it fits the view.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    bool IsDragging() const noexcept { return _dragging; }

    // Raised with the normalised position whenever the content moves.
    Event<Vector2>& OnValueChanged() noexcept { return _onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;

    // Advances the spring and inertia by `deltaTime` seconds (LateUpdate does this every frame).
    void Step(float deltaTime);

private:
    RectTransform& ViewRect() const;
    // Content and view boxes in the view's space.
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    // How far the content must move to be back inside the view.
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentPosition(Vector2 position);
    Vector2 ScreenToView(const Vector2& screen) const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    ScrollMovementType _movementType = ScrollMovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
    Event<Vector2> _onValueChanged;
};

}  // namespace engine::ui
