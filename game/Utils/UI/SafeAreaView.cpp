/*
 * Turns the screen's safe area into anchors for a UI rectangle. Awake finds the canvas and the
 * rectangle and folds the two field lists into one multiplier per side. Apply, called from Start
 * and Update, reads these and writes anchors only when the safe area differs from the last one
 * applied. Changes to the lists after Awake therefore have no effect.
 */
#include "game/Utils/UI/SafeAreaView.h"

#include <array>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Screen.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game::Utils::UI {

void SafeAreaView::Awake() {
    _canvas = GetComponentInParent<engine::ui::Canvas>(true);
    _targetArea = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    std::array<float, 4> multipliers{1.0f, 1.0f, 1.0f, 1.0f};
    // A later entry for the same side replaces an earlier one.
    for (const SideSizeMultiplier& entry : _sideSizeMultipliers) {
        multipliers[static_cast<int>(entry.side)] = entry.multiplier;
    }
    // Runs after the multipliers, so an ignored side ends at 0 even when it also has an entry.
    for (Side side : _ignoredSides) {
        multipliers[static_cast<int>(side)] = 0.0f;
    }
    _minScaler = {multipliers[static_cast<int>(Side::Left)], multipliers[static_cast<int>(Side::Bottom)]};
    _maxScaler = {multipliers[static_cast<int>(Side::Right)], multipliers[static_cast<int>(Side::Top)]};
}

void SafeAreaView::Apply() {
    const engine::Rect safe = engine::Screen::SafeArea();
    if (safe == _lastSafeArea) {
        return;
    }
    engine::ui::RectTransform* area = _targetArea.Get();
    engine::ui::Canvas* canvas = _canvas.Get();
    // Returning before the safe area is recorded lets the next update try again.
    if (!area || !canvas) {
        return;
    }
    const engine::Rect pixels = canvas->PixelRect();
    const float w = pixels.width;
    const float h = pixels.height;
    if (!(w > 0.0f) || !(h > 0.0f)) {
        return;
    }
    // Each side keeps its multiplier's fraction of the inset; the right and top insets are measured
    // from the far edges, so that an ignored side reaches the screen's edge as the left and bottom do.
    const float rightInset = w - (safe.x + safe.width);
    const float topInset = h - (safe.y + safe.height);
    // With a width of 1080, a left inset of 40 and a multiplier of 0.5, the minimum x is 20 /
    // 1080.
    area->SetAnchorMin({_minScaler.x * safe.x / w, _minScaler.y * safe.y / h});
    area->SetAnchorMax({1.0f - _maxScaler.x * rightInset / w, 1.0f - _maxScaler.y * topInset / h});
    _lastSafeArea = safe;
}

void SafeAreaView::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_ignoredSides));
    v(ENGINE_FIELD(_sideSizeMultipliers));
}

ENGINE_REGISTER_COMPONENT(SafeAreaView);

}  // namespace game::Utils::UI
