#pragma once

#include <memory>
#include <string>
#include <vector>
#include "engine/json/Fields.h"

#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalSubscription.h"
#include "engine/di/Uses.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/Signals/AppLoadingProgressSignal.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace game::Core::LoadScreen {

// The screen shown while the game starts: a bar filled to the start-up progress and every percent text
// showing the whole percentage. It listens from its first frame on, so a progress fired before that is
// not shown. Without a bar or texts (no UI on the template) it keeps the shown values all the same.
class LoadScreen final : public Navigation::Stack::StackScreen, public engine::Uses<engine::SignalBus> {
    ENGINE_COMPONENT(LoadScreen)

public:
    static constexpr float BAR_TWEEN_SECONDS = 0.2f;
    static constexpr float COUNT_TWEEN_SECONDS = 1.0f;

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(LoadScreen);

    void HandleProgressUpdate(const Signals::AppLoadingProgressSignal& signal);
    void UpdateProgress(float progress);

    // What the screen shows now.
    float BarFill() const { return _barFill; }
    int Progress() const { return _progress; }
    const std::string& PercentText() const { return _percentText; }

private:
    void ShowPercent(int percent);

    engine::Ref<engine::ui::Image> _bar;
    std::vector<engine::Ref<engine::ui::Text>> _percent;
    std::string _percentFormat = "{0}%";
    engine::SignalSubscription _subscription;
    engine::Tween _barTweener;
    engine::Tween _tweener;
    int _progress = 0;
    float _barFill = 0;
    std::string _percentText;
};

}  // namespace game::Core::LoadScreen
