#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "vendors/ads/BannerFrame.h"

namespace engine::ui {
class Image;
}

namespace vendors::overlay {
class OverlayPanel;
}

namespace vendors::ads {

// A shown banner of the simulation: a strip of the banner's background colour naming the network, in a
// pixel canvas below the full-screen adverts. Pinned by its frame, it follows the screen's size.
// Destroyed with this object.
class BannerPanel {
public:
    static constexpr int SORTING_ORDER = 31000;
    static constexpr engine::Color DEFAULT_BACKGROUND{0.92f, 0.92f, 0.92f, 1.0f};

    // A background of alpha 0 (none set) shows DEFAULT_BACKGROUND.
    BannerPanel(const std::string& unit, const BannerFrame& frame, const engine::Color& background,
                const std::string& networkName);
    ~BannerPanel();
    BannerPanel(const BannerPanel&) = delete;
    BannerPanel& operator=(const BannerPanel&) = delete;

    void SetBackground(const engine::Color& color);

private:
    std::unique_ptr<overlay::OverlayPanel> _panel;
    engine::Ref<engine::ui::Image> _background;
};

}  // namespace vendors::ads
