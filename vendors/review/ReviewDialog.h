#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace vendors::overlay {
class OverlayPanel;
}

namespace vendors::review {

// The store's review dialog of the simulation, over the game: five stars to choose from, "Submit"
// (pressable once a star is chosen) and "Not now". Destroyed with this object.
class ReviewDialog {
public:
    static constexpr int SORTING_ORDER = 32100;

    // `onAnswer` gets the stars given, or 0 for "Not now".
    explicit ReviewDialog(std::function<void(int)> onAnswer);
    ~ReviewDialog();
    ReviewDialog(const ReviewDialog&) = delete;
    ReviewDialog& operator=(const ReviewDialog&) = delete;

    int Stars() const noexcept { return _stars; }

private:
    void Choose(int stars);

    std::unique_ptr<overlay::OverlayPanel> _panel;
    std::vector<engine::Ref<engine::ui::Text>> _starLabels;
    engine::Ref<engine::ui::Button> _submit;
    int _stars = 0;
};

}  // namespace vendors::review
