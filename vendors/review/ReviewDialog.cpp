/*
 * Lays out the review dialog on an overlay panel and turns its buttons into one answer callback. A
 * star press goes through Choose, which stores the count, recolours the stars and enables
 * "Submit". "Submit" passes the stored count on and "Not now" passes 0. The dialog does not close
 * itself: whoever gets the answer destroys it.
 */
#include "vendors/review/ReviewDialog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vendors/overlay/OverlayPanel.h"

namespace vendors::review {

using overlay::OverlayPanel;

namespace {

constexpr engine::Color INK{0.15f, 0.15f, 0.18f, 1};
constexpr engine::Color STAR_OFF{0.78f, 0.78f, 0.8f, 1};
constexpr engine::Color STAR_ON{1.0f, 0.72f, 0.0f, 1};
constexpr engine::Color SUBMIT{0.0f, 0.53f, 0.35f, 1};

}  // namespace

ReviewDialog::ReviewDialog(std::function<void(int)> onAnswer)
    : _panel(std::make_unique<OverlayPanel>("ReviewDialog", SORTING_ORDER, engine::Vector2(1080, 1920))) {
    auto& root = _panel->RootRect();
    OverlayPanel::AddImage(OverlayPanel::Fill("Backdrop", root), engine::Color(0, 0, 0, 0.6f));
    // Both anchors sit at the centre, so the offsets alone set the size: 880 by 640 units.
    auto& card = OverlayPanel::Box("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {-440, -320}, {440, 320});
    OverlayPanel::AddImage(card, engine::Color(1, 1, 1, 1));
    // Anchored to the card's top edge: 40 units in from each side, and from 40 down to 150 below
    // the top.
    OverlayPanel::AddText(OverlayPanel::Box("Title", card, {0, 1}, {1, 1}, {40, -150}, {-40, -40}),
                          "Rate this app", 60, INK);
    OverlayPanel::AddText(OverlayPanel::Box("Prompt", card, {0, 1}, {1, 1}, {40, -230}, {-40, -150}),
                          "Tap a star to rate it in the store.", 36, engine::Color(0.4f, 0.4f, 0.45f, 1));

    for (int i = 1; i <= 5; ++i) {
        // Centres fall at -300, -150, 0, 150 and 300. Each box is 130 wide, which leaves gaps of
        // 20.
        const float x = static_cast<float>(i - 3) * 150.0f;
        auto& box = OverlayPanel::Box("ReviewStar" + std::to_string(i), card, {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {x - 65, -75}, {x + 65, 55});
        // The label is left empty because the star text is added below, where a reference to it
        // can be kept for recolouring.
        _panel->AddButton(box, "", 0, engine::Color(1, 1, 1, 0), INK, [this, i] { Choose(i); });
        _starLabels.emplace_back(
            &OverlayPanel::AddText(OverlayPanel::Fill("Label", box), "\u2605", 110, STAR_OFF));
    }

    // The card's halves are 440 wide, so this button spans 40 to 420 and "Submit" 460 to 840: 380
    // each, 40 apart.
    auto& notNow = OverlayPanel::Box("ReviewNotNowButton", card, {0, 0}, {0.5f, 0}, {40, 40}, {-20, 150});
    _panel->AddButton(notNow, "Not now", 40, engine::Color(0.9f, 0.9f, 0.92f, 1), INK,
                      [onAnswer] { onAnswer(0); });
    auto& submit = OverlayPanel::Box("ReviewSubmitButton", card, {0.5f, 0}, {1, 0}, {20, 40}, {-40, 150});
    // The count is read before the callback starts, so the callback may destroy this dialog.
    _submit = &_panel->AddButton(submit, "Submit", 40, SUBMIT, engine::Color(1, 1, 1, 1),
                                 [this, onAnswer] { onAnswer(_stars); });
    _submit->SetInteractable(false);
}

// Defined here because the header only forward-declares OverlayPanel, and deleting it through
// unique_ptr needs the complete type.
ReviewDialog::~ReviewDialog() = default;

// Star i is stored at index i - 1, so 4 stars light indices 0 to 3 and darken index 4. Every label
// is set on each call, so a lower second choice also works.
void ReviewDialog::Choose(int stars) {
    _stars = stars;
    for (std::size_t i = 0; i < _starLabels.size(); ++i) {
        if (engine::ui::Text* label = _starLabels[i].Get()) {
            label->SetColor(static_cast<int>(i) < stars ? STAR_ON : STAR_OFF);
        }
    }
    if (engine::ui::Button* submit = _submit.Get()) {
        submit->SetInteractable(true);
    }
}

}  // namespace vendors::review
