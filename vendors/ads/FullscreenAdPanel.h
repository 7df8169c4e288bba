#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "vendors/ads/AdInfo.h"
#include "vendors/ads/Reward.h"

namespace vendors::overlay {
class OverlayPanel;
}

namespace vendors::ads {

// The screen of a full-screen advert of the simulation: a plain panel over everything else naming the
// format, the network, the unit and the placement (and the reward of a rewarded advert), with a close
// button. It exists while the advert shows and is destroyed with this object.
class FullscreenAdPanel {
public:
    static constexpr int SORTING_ORDER = 32000;

    // `onClose` runs when the player presses the close button.
    FullscreenAdPanel(const AdInfo& info, const std::optional<Reward>& reward, std::function<void()> onClose);
    ~FullscreenAdPanel();
    FullscreenAdPanel(const FullscreenAdPanel&) = delete;
    FullscreenAdPanel& operator=(const FullscreenAdPanel&) = delete;

private:
    std::unique_ptr<overlay::OverlayPanel> _panel;
};

}  // namespace vendors::ads
