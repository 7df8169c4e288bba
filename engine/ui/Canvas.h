#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasRenderMode.h"

namespace engine::ui {

class Graphic;
class RectTransform;

// The root of a UI tree, drawn over the screen after the cameras. Its own box is the screen divided by
// the scale factor (set by a CanvasScaler), so that children lay out in reference units while the
// world corners come out in screen pixels (origin bottom left). A WorldSpace root keeps the box its object
// gives it and is drawn in the world (CanvasRenderMode.h).
//
// Canvases draw by ascending SortingOrder (ties: the order they were enabled); a nested canvas draws
// with its parent unless it overrides the sorting. Inside a canvas, graphics draw in hierarchy order
// (parents before children, siblings in order), so later ones are in front.
class Canvas : public Component {
public:
    ENGINE_COMPONENT(Canvas)

    ENGINE_FIELDS(Canvas);

    // Enabled canvases that draw on their own (roots and those overriding the sorting), in drawing order.
    static std::vector<Canvas*> SortedCanvases();
    // Lays out every canvas for the current screen size (done each frame before input and drawing).
    static void RefreshAll();

    CanvasRenderMode RenderMode() const noexcept { return _renderMode; }
    void SetRenderMode(CanvasRenderMode mode) noexcept { _renderMode = mode; }
    Camera* WorldCamera() const noexcept { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }
    float PlaneDistance() const noexcept { return _planeDistance; }
    void SetPlaneDistance(float distance) noexcept { _planeDistance = distance; }

    int SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }
    bool OverrideSorting() const noexcept { return _overrideSorting; }
    void SetOverrideSorting(bool value) noexcept { _overrideSorting = value; }

    float ScaleFactor() const noexcept;
    void SetScaleFactor(float factor) noexcept { _scaleFactor = factor > 0.0f ? factor : 1.0f; }
    bool IsRootCanvas() const;
    // The outermost enabled canvas above (or this one).
    Canvas& RootCanvas();
    // The canvas this one draws with: itself when root or overriding the sorting.
    Canvas& DrawingCanvas();
    // The screen in pixels.
    engine::Rect PixelRect() const;

    // The graphics this canvas draws (active and enabled), back to front.
    std::vector<Graphic*> DrawnGraphics() const;

    // Sizes and places this canvas's box (roots only) and lays out what changed in its tree since.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Refresh; `whole` lays out the whole tree.
    void RefreshBox(bool whole);

    CanvasRenderMode _renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;
    std::uint64_t _enableSerial = 0;
};

}  // namespace engine::ui
