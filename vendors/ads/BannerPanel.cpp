/*
 * Builds the strip of a shown banner from anchors and offsets, so that the UI layout keeps it in
 * place when the screen changes size.
 */
#include "vendors/ads/BannerPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vendors/overlay/OverlayPanel.h"

namespace vendors::ads {

using overlay::OverlayPanel;

BannerPanel::BannerPanel(const std::string& unit, const BannerFrame& frame, const engine::Color& background,
                         const std::string& networkName)
    : _panel(std::make_unique<OverlayPanel>("Banner " + unit, SORTING_ORDER)) {
    const engine::Vector2 anchorMin(frame.FullWidth ? 0.0f : frame.AnchorX, frame.AnchorY);
    const engine::Vector2 anchorMax(frame.FullWidth ? 1.0f : frame.AnchorX, frame.AnchorY);
    // A full-width box gets its width from the anchors at 0 and 1, so its offsets add none. A 640
    // x 100 banner anchored at (0.5, 1) gets the offsets (-320, -100) and (320, 0): centred and
    // hanging from the top edge.
    const float w = frame.FullWidth ? 0.0f : frame.Width;
    const float h = frame.Height;
    auto& box = OverlayPanel::Box("BannerAd", _panel->RootRect(), anchorMin, anchorMax,
                                  {-w * frame.AnchorX, -h * frame.AnchorY},
                                  {w * (1 - frame.AnchorX), h * (1 - frame.AnchorY)});
    _background = &OverlayPanel::AddImage(box, DEFAULT_BACKGROUND);
    SetBackground(background);
    OverlayPanel::AddText(OverlayPanel::Fill("Label", box), "Simulated banner - " + networkName, h * 0.35f,
                          engine::Color(0.25f, 0.25f, 0.25f, 1));
}

// Defined here, where OverlayPanel is a complete type, as the unique_ptr needs.
BannerPanel::~BannerPanel() = default;

void BannerPanel::SetBackground(const engine::Color& color) {
    if (engine::ui::Image* image = _background.Get()) {
        image->SetColor(color.a > 0 ? color : DEFAULT_BACKGROUND);
    }
}

}  // namespace vendors::ads
