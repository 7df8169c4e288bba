#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "game/Utils/UI/Side.h"
#include "game/Utils/UI/SideSizeMultiplier.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace game::Utils::UI {

// Fits its UI rectangle to the screen's safe area, keeping on each side the fraction of the inset that
// its multiplier gives (1 by default, 0 for an ignored side, which then reaches the screen's edge).
// Applied when it starts and whenever the safe area changes.
class SafeAreaView final : public engine::Component {
public:
    ENGINE_COMPONENT(SafeAreaView)

    void Awake() override;
    void Start() override { Apply(); }
    void Update() override { Apply(); }
    ENGINE_FIELDS(SafeAreaView);

    std::vector<Side>& IgnoredSides() { return _ignoredSides; }
    std::vector<SideSizeMultiplier>& SideSizeMultipliers() { return _sideSizeMultipliers; }

private:
    void Apply();

    std::vector<Side> _ignoredSides;
    std::vector<SideSizeMultiplier> _sideSizeMultipliers;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::RectTransform> _targetArea;
    engine::Rect _lastSafeArea;
    // (Left, Bottom) and (Right, Top) multipliers.
    engine::Vector2 _minScaler{1.0f, 1.0f};
    engine::Vector2 _maxScaler{1.0f, 1.0f};
};

}  // namespace game::Utils::UI
