#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/Fields.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::UI::Root::Components::PropertyPanel {

// The percentage that a need bar shows for a moment after a large change: it counts from the last shown
// value to the new one, colours the border by the level and hides again two seconds after the latest
// highlight started.
class PropertyHighlight final : public engine::Component {
    ENGINE_COMPONENT(PropertyHighlight)

public:
    static constexpr float HighLightDelayAfterUpdate = 2;

    void Highlight(bool lowLevel, int value);
    // Stops the running count and the pending hide.
    void Cancel();

    bool IsShown() const;
    // The last value the count ran to (the text reaches it at the count's end).
    int PrevValue() const noexcept { return _prevValue; }

    void Awake() override;
    void OnDestroy() override;
    ENGINE_FIELDS(PropertyHighlight);

private:
    void Hide();

    engine::Ref<engine::ui::Image> _border;
    engine::Ref<engine::ui::Text> _progress;
    engine::Ref<engine::Transform> _progressView;
    engine::Ref<engine::ui::Image> _progressBackground;
    engine::Color _defaultBorderColor{1, 1, 1, 1};
    engine::Color _lowLevelBorderColor{0.9f, 0.2f, 0.2f, 1};
    engine::Color _normalLevelBorderColor{0.3f, 0.8f, 0.3f, 1};

    engine::Tween _tweener;
    engine::Tween _hideCall;
    int _prevValue = 0;
    int _shownValue = 0;
};

}  // namespace game::UI::Root::Components::PropertyPanel
