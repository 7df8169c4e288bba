/*
 * Keeps a list of the enabled canvases and works out from it which ones draw on their own, in what
 * order and with which graphics. Enabling a canvas adds it to the list and lays out its whole
 * tree; disabling removes it. A refresh fits each screen root's box to the screen and scale
 * factor, then places only what was marked as changed. Nested canvases are laid out as part of
 * their root's tree.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/FrameHooks.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Created on first use, so it does not depend on the order in which static objects are set up. The
// pointers are not owned; OnEnable and OnDisable keep them current.
std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Raised on each enable, so a canvas that is switched off and on again moves behind its equals in
// the order and is drawn over them.
std::uint64_t g_serial = 0;

// Walks depth first, adding an object's own graphics before those of its children. An inactive
// object ends the walk for its whole subtree.
void CollectGraphics(const Transform& t, const Canvas& owner, std::vector<Graphic*>& out) {
    const GameObject& go = t.GetGameObject();
    if (!go.ActiveInHierarchy())
        return;
    // The owner is exempt, or a canvas overriding the sorting would skip its own tree. The list
    // holds enabled canvases only, so the graphics under a disabled nested one still go to this
    // owner.
    if (&t != &owner.GetTransform()) {
        for (const Canvas* nested : Canvases()) {
            if (&nested->GetGameObject() == &go && nested->OverrideSorting())
                return;  // drawn on its own
        }
    }
    if (const std::vector<Graphic*>* graphics = Graphic::EnabledOn(go)) {
        // In component order, as they are on the object.
        const size_t start = out.size();
        out.insert(out.end(), graphics->begin(), graphics->end());
        if (graphics->size() > 1) {
            // Sorts by position among the object's components; one that is not found gets the
            // count and goes last.
            auto index = [&go](const Graphic* g) {
                for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
                    if (&go.GetComponentAt(i) == g)
                        return i;
                }
                return go.ComponentCount();
            };
            // Sorts only the part just added, as the objects before it are already in drawing
            // order.
            std::sort(out.begin() + static_cast<long>(start), out.end(),
                      [&](const Graphic* a, const Graphic* b) { return index(a) < index(b); });
        }
    }
    for (const Transform* child : t.Children())
        CollectGraphics(*child, owner, out);
}

}  // namespace

std::vector<Canvas*> Canvas::SortedCanvases() {
    std::vector<Canvas*> result;
    for (Canvas* c : Canvases()) {
        if (c->IsRootCanvas() || c->_overrideSorting)
            result.push_back(c);
    }
    // For example, order 5 with serial 1, order 0 with serial 3 and order 0 with serial 2 come out
    // as serials 2, 3, 1.
    std::stable_sort(result.begin(), result.end(), [](const Canvas* a, const Canvas* b) {
        if (a->_sortingOrder != b->_sortingOrder)
            return a->_sortingOrder < b->_sortingOrder;
        return a->_enableSerial < b->_enableSerial;
    });
    return result;
}

void Canvas::RefreshAll() {
    // This loops over the live list, so a refresh must not enable or disable canvases.
    for (Canvas* c : Canvases()) {
        if (c->IsRootCanvas())
            c->Refresh();
    }
}

float Canvas::ScaleFactor() const noexcept {
    if (!IsRootCanvas()) {
        // A nested canvas answers with its root's factor and ignores its own field. The cast is
        // needed because RootCanvas is not const; the result is only read.
        return const_cast<Canvas*>(this)->RootCanvas()._scaleFactor;
    }
    return _scaleFactor;
}

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        const Canvas* c = t->GetGameObject().GetComponent<Canvas>();
        if (c != nullptr && c->Enabled() && c->GetGameObject().ActiveInHierarchy())
            return false;
    }
    return true;
}

Canvas& Canvas::RootCanvas() {
    // Goes on to the top without stopping at the first match, so the last one kept is the
    // outermost.
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        Canvas* c = t->GetGameObject().GetComponent<Canvas>();
        if (c != nullptr && c->Enabled())
            root = c;
    }
    return *root;
}

Canvas& Canvas::DrawingCanvas() {
    if (_overrideSorting || IsRootCanvas())
        return *this;
    Transform* parent = GetTransform().Parent();
    Canvas* above = parent ? parent->GetGameObject().GetComponentInParent<Canvas>() : nullptr;
    // Steps over disabled canvases. The one found may be nested itself, hence the recursion, which
    // ends at a root or at a canvas overriding the sorting.
    while (above != nullptr && !above->Enabled()) {
        Transform* p = above->GetTransform().Parent();
        above = p ? p->GetGameObject().GetComponentInParent<Canvas>() : nullptr;
    }
    return above ? above->DrawingCanvas() : *this;
}

engine::Rect Canvas::PixelRect() const {
    return engine::Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

std::vector<Graphic*> Canvas::DrawnGraphics() const {
    std::vector<Graphic*> out;
    CollectGraphics(GetTransform(), *this, out);
    return out;
}

void Canvas::Refresh() {
    RefreshBox(false);
}

void Canvas::RefreshBox(bool whole) {
    RectTransform* rect = RectTransform::Of(&GetTransform());
    if (rect == nullptr)
        return;
    const auto place = [rect, whole] {
        if (whole) {
            rect->Place();
        } else {
            rect->PlaceMarked();
        }
    };
    const bool root = IsRootCanvas();
    // Only a root in world space keeps its own box; a nested canvas goes straight to placing,
    // whatever its mode.
    if (root && _renderMode == CanvasRenderMode::WorldSpace) {
        place();  // the root box stays as its object has it
        return;
    }
    if (root) {
        const engine::Rect screen = PixelRect();
        if (const CanvasScaler* scaler = GetComponent<CanvasScaler>();
            scaler != nullptr && scaler->Enabled()) {
            // Must come before the factor is read below, so that this pass already uses the new
            // one.
            SetScaleFactor(scaler->ComputeScaleFactor(screen.width, screen.height));
        }
        // With a 1920 by 1080 screen and a factor of 2, the box is 960 by 540 at (960, 540) with
        // scale 2, so its corners land on the screen's corners.
        const float s = _scaleFactor;
        // A root box: the whole screen in reference units, centred, scaled back to pixels.
        rect->SetLocalPosition(Vector3(screen.width * 0.5f, screen.height * 0.5f, 0));
        rect->SetLocalRotation(Quaternion::identity);
        rect->SetLocalScale(Vector3(s, s, s));
        // Values are set only when they differ, so an unchanged screen does not cause a new layout
        // on each refresh.
        if (rect->AnchorMin() != Vector2::zero)
            rect->SetAnchorMin(Vector2::zero);
        if (rect->AnchorMax() != Vector2::zero)
            rect->SetAnchorMax(Vector2::zero);
        if (rect->Pivot() != Vector2(0.5f, 0.5f))
            rect->SetPivot(Vector2(0.5f, 0.5f));
        const Vector2 size(screen.width / s, screen.height / s);
        if (rect->SizeDelta() != size) {
            rect->SetSizeDelta(size);
            return;  // SetSizeDelta placed the tree
        }
    }
    place();
}

void Canvas::Awake() {
    // RefreshBox does nothing without a rect, so a plain transform has to be replaced before the
    // canvas is enabled.
    if (!GetTransform().IsRect()) {
        GetGameObject().ReplaceTransform<RectTransform>();
    }
}

void Canvas::OnEnable() {
    _enableSerial = ++g_serial;
    Canvases().push_back(this);
    CanvasDrawer::EnsureInstalled();
    // Whether this tree is a canvas of its own or part of the one above changed: placed whole.
    RefreshBox(true);
}

void Canvas::OnDisable() {
    auto& all = Canvases();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Canvas::OwnFields(engine::FieldVisitor& visitor) {
    // The enable serial is not among the fields, since each enable gives out a new one.
    visitor(ENGINE_FIELD(_renderMode));
    visitor(ENGINE_FIELD(_worldCamera));
    visitor(ENGINE_FIELD(_planeDistance));
    visitor(ENGINE_FIELD(_sortingOrder));
    visitor(ENGINE_FIELD(_overrideSorting));
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::Canvas);
