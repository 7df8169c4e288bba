#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace vendors::overlay {

// A canvas a simulated SDK draws over the game (an advert, a store dialog, a debug window), built of
// plain images, texts and buttons. Its root lives in the project scene (it survives scene loads) and
// sorts by `sortingOrder` above the game's canvases. It brings its own event system when none is
// enabled, so that its buttons work in a game without UI. Headless it exists just the same and is
// drawn only when a frame is read back. Destroying the panel deactivates its objects and silences its
// buttons at once, and destroys the objects at the end of the frame. Main thread; needs a current
// Runtime (CanShow).
class OverlayPanel {
public:
    static bool CanShow();

    // With a reference resolution the canvas scales to the screen from it (width and height matched
    // halfway); with (0, 0) one unit is one pixel.
    OverlayPanel(std::string name, int sortingOrder, engine::Vector2 referenceResolution = {0, 0});
    ~OverlayPanel();
    OverlayPanel(const OverlayPanel&) = delete;
    OverlayPanel& operator=(const OverlayPanel&) = delete;

    // The canvas object, or nullptr once something else destroyed it.
    engine::GameObject* Root() const;
    engine::ui::RectTransform& RootRect() const;

    // A box in `parent` spanning its anchors (fractions of the parent's box), each corner moved by its
    // offset (in canvas units): anchors equal and offsets (-w/2, -h/2), (w/2, h/2) give a w x h box.
    static engine::ui::RectTransform& Box(std::string name, engine::Transform& parent,
                                          engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                          engine::Vector2 offsetMin = {0, 0},
                                          engine::Vector2 offsetMax = {0, 0});
    // A box covering `parent`.
    static engine::ui::RectTransform& Fill(std::string name, engine::Transform& parent);

    static engine::ui::Image& AddImage(engine::ui::RectTransform& box, const engine::Color& color);
    // Plain text (no markup), not a raycast target.
    static engine::ui::Text& AddText(engine::ui::RectTransform& box, std::string text, float size,
                                     const engine::Color& color,
                                     engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);
    // A coloured button with a centred label; `onClick` runs only while this panel exists.
    engine::ui::Button& AddButton(engine::ui::RectTransform& box, std::string label, float fontSize,
                                  const engine::Color& background, const engine::Color& labelColor,
                                  std::function<void()> onClick);

private:
    engine::Ref<engine::GameObject> _root;
    engine::Lifetime _lifetime;
};

}  // namespace vendors::overlay
