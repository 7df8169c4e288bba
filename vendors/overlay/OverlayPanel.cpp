/*
 * Builds a canvas object that survives scene loads and offers helpers to fill it with boxes,
 * images, texts and buttons. Box creates a child object with a RectTransform, and the Add helpers
 * then attach components to that box's object. The root is held through a Ref, so its destruction
 * elsewhere is noticed. A Lifetime, ended first in the destructor, gates the click handlers.
 */
#include "vendors/overlay/OverlayPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vendors::overlay {

using engine::ui::RectTransform;

bool OverlayPanel::CanShow() {
    return engine::Runtime::TryCurrent() != nullptr;
}

OverlayPanel::OverlayPanel(std::string name, int sortingOrder, engine::Vector2 referenceResolution) {
    engine::GameObject& root = engine::GameObject::Create(std::move(name));
    engine::SceneManager::DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    // Both sides must be positive: (1080, 0) gets no scaler, just like (0, 0).
    if (referenceResolution.x > 0 && referenceResolution.y > 0) {
        auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
        scaler.SetReferenceResolution(referenceResolution);
        scaler.SetMatchWidthOrHeight(0.5f);
        // Comes after the scaler has its values, so that the refresh works from the final
        // resolution and match.
        canvas.Refresh();
    }
    root.AddComponent<engine::ui::GraphicRaycaster>();
    // Checked once, at construction. The new event system is a child of the root, so it is
    // deactivated and destroyed together with the panel.
    if (engine::ui::EventSystem::Current() == nullptr) {
        engine::GameObject::Create("EventSystem", &root.GetTransform())
            .AddComponent<engine::ui::EventSystem>();
    }
    _root = &root;
}

OverlayPanel::~OverlayPanel() {
    // Ended before the objects are touched: they last until the end of the frame, and a press in
    // that time must find the token cancelled.
    _lifetime.End();
    if (engine::GameObject* root = _root.Get()) {
        root->SetActive(false);  // off the screen and out of raycasts and Find at once
        engine::Object::Destroy(root);
    }
}

engine::GameObject* OverlayPanel::Root() const {
    return _root.Get();
}

// Needs a living root: unlike Root(), it dereferences the reference without a check. The cast is
// unchecked too and relies on the root's transform being a RectTransform.
RectTransform& OverlayPanel::RootRect() const {
    return static_cast<RectTransform&>(_root->GetTransform());
}

// Offsets count from the anchors, so a negative offsetMax pulls the corner inwards. In a parent
// 1000 wide, x anchors 0 and 1 with offsets 40 and -40 give a box from 40 to 960, 920 wide.
RectTransform& OverlayPanel::Box(std::string name, engine::Transform& parent, engine::Vector2 anchorMin,
                                 engine::Vector2 anchorMax, engine::Vector2 offsetMin,
                                 engine::Vector2 offsetMax) {
    engine::GameObject& go = engine::GameObject::Create(std::move(name), &parent);
    auto& rect = go.ReplaceTransform<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}

RectTransform& OverlayPanel::Fill(std::string name, engine::Transform& parent) {
    return Box(std::move(name), parent, {0, 0}, {1, 1});
}

engine::ui::Image& OverlayPanel::AddImage(RectTransform& box, const engine::Color& color) {
    auto& image = box.GetGameObject().AddComponent<engine::ui::Image>();
    image.SetColor(color);
    return image;
}

engine::ui::Text& OverlayPanel::AddText(RectTransform& box, std::string text, float size,
                                        const engine::Color& color, engine::ui::TextAnchor alignment) {
    auto& label = box.GetGameObject().AddComponent<engine::ui::Text>();
    label.SetSupportRichText(false);
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    // Keeps a label that covers its button from taking the raycast in place of the button's own
    // image.
    label.SetRaycastTarget(false);
    return label;
}

engine::ui::Button& OverlayPanel::AddButton(RectTransform& box, std::string label, float fontSize,
                                            const engine::Color& background, const engine::Color& labelColor,
                                            std::function<void()> onClick) {
    AddImage(box, background);
    auto& button = box.GetGameObject().AddComponent<engine::ui::Button>();
    // Captures a token and the handler but not the panel, so the closure can still run after the
    // panel is gone. An empty handler is skipped.
    button.OnClick().Add([alive = _lifetime.Token(), onClick = std::move(onClick)] {
        if (!alive.IsCancellationRequested() && onClick) {
            onClick();
        }
    });
    // An empty label creates no child object, which leaves the caller free to add its own text to
    // the box.
    if (!label.empty()) {
        AddText(Fill("Label", box), std::move(label), fontSize, labelColor);
    }
    return button;
}

}  // namespace vendors::overlay
