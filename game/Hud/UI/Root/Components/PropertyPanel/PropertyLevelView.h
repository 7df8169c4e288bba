#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Data/PropertyType.h"
#include "game/Hud/UI/Root/Components/PropertyPanel/PropertyHighlight.h"

namespace game::UI::Root::Components::PropertyPanel {

// One need bar: a fill between two template percentages with the need's icon and colour, the low colour
// at or under the low threshold, and a pulse with the percentage after a change of ten points or more.
// A tap raises OnPropertyClicked with the bar's need.
class PropertyLevelView final : public engine::Component {
    ENGINE_COMPONENT(PropertyLevelView)

public:
    // Changes of more than this many points pulse the icon and show the highlight.
    static constexpr int HighlightJump = 9;

    // The percentage a level shows: level x 100 rounded up, after dropping the float's representation
    // error (0.15f shows 15, not 16).
    static int Percentage(float level);

    void Set(Properties::PropertyType type, std::shared_ptr<engine::Sprite> icon, const engine::Color& color);
    void UpdatePropertyLevel(float level, float duration);

    engine::Event<Properties::PropertyType>& OnPropertyClicked() noexcept { return _onPropertyClicked; }
    Properties::PropertyType Type() const noexcept { return _propertyType; }
    // The last shown percentage; -1 before the first update.
    int PrevValue() const noexcept { return _prevValue; }
    PropertyHighlight* Highlight() const { return _highlight.Get(); }
    engine::ui::Image* Progress() const { return _progress.Get(); }
    float TargetFill() const noexcept { return _targetFill; }

    void Awake() override;
    void OnDestroy() override;
    ENGINE_FIELDS(PropertyLevelView);

private:
    void HandleClick();

    engine::Vector2 _progressBarFillMinMax{10, 100};
    engine::Ref<PropertyHighlight> _highlight;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Image> _progress;
    engine::Color _lowPropertyColor{0.9f, 0.25f, 0.2f, 1};

    engine::Ref<engine::ui::Button> _button;
    Properties::PropertyType _propertyType = Properties::PropertyType::Mood;
    engine::Color _defaultColor{1, 1, 1, 1};
    int _prevValue = -1;
    float _targetFill = 0;
    engine::Tween _fillAmountTweener;
    engine::Tween _scaleTweener;
    engine::Event<Properties::PropertyType> _onPropertyClicked;
};

}  // namespace game::UI::Root::Components::PropertyPanel
