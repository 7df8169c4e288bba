/*
 * Lays out the simulated full-screen advert on a 1080 x 1920 canvas: background, title, creative,
 * details and close button. The panel keeps no state of the advert; closing it is left to the
 * callback given to the button.
 */
#include "vendors/ads/FullscreenAdPanel.h"

#include "engine/ui/RectTransform.h"
#include "vendors/overlay/OverlayPanel.h"

namespace vendors::ads {

using overlay::OverlayPanel;

FullscreenAdPanel::FullscreenAdPanel(const AdInfo& info, const std::optional<Reward>& reward,
                                     std::function<void()> onClose)
    : _panel(std::make_unique<OverlayPanel>("AdvertPanel", SORTING_ORDER, engine::Vector2(1080, 1920))) {
    const engine::Color white(1, 1, 1, 1);
    auto& root = _panel->RootRect();
    OverlayPanel::AddImage(
        OverlayPanel::Fill("Background", root),
        reward ? engine::Color(0.20f, 0.10f, 0.26f, 1) : engine::Color(0.09f, 0.13f, 0.22f, 1));

    // Stretched between the side edges with a margin of 60, from 220 to 420 below the top edge.
    OverlayPanel::AddText(OverlayPanel::Box("Title", root, {0, 1}, {1, 1}, {60, -420}, {-60, -220}),
                          reward ? "Rewarded advert" : "Interstitial advert", 80, white);

    auto& creative =
        OverlayPanel::Box("Creative", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {-360, -300}, {360, 300});
    OverlayPanel::AddImage(creative, engine::Color(0.96f, 0.58f, 0.16f, 1));
    OverlayPanel::AddText(OverlayPanel::Fill("Label", creative), "Simulated advert", 64,
                          engine::Color(0.15f, 0.1f, 0.05f, 1));

    std::string details = info.NetworkName + "\n" + info.AdUnitIdentifier;
    // An advert shown without a placement gets no blank line for it.
    if (!info.Placement.empty()) {
        details += "\n" + info.Placement;
    }
    if (reward) {
        details += "\n" + reward->ToString();
    }
    OverlayPanel::AddText(OverlayPanel::Box("Details", root, {0, 0}, {1, 0}, {60, 160}, {-60, 520}), details,
                          44, engine::Color(0.8f, 0.82f, 0.86f, 1), engine::ui::TextAnchor::UpperCenter);

    // Pinned to the top right corner: a square of 180 - 40 = 140, 40 away from both edges.
    _panel->AddButton(OverlayPanel::Box("AdvertCloseButton", root, {1, 1}, {1, 1}, {-180, -180}, {-40, -40}),
                      "X", 72, engine::Color(0.3f, 0.3f, 0.32f, 1), white, std::move(onClose));
}

// Defined here, where OverlayPanel is a complete type, as the unique_ptr needs.
FullscreenAdPanel::~FullscreenAdPanel() = default;

}  // namespace vendors::ads
