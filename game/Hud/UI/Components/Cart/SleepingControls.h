/*
 * Holds the wired parts of a panel and splits access in two: buttons and the timer's container are
 * handed out as pointers, while the texts stay private and are changed through setters.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Hud/UI/Components/PText/PText.h"

namespace game::UI::Components::Cart {

// The sleeping panel: reward and buy buttons, the timer and the buy price.
class SleepingControls final : public engine::Component {
public:
    ENGINE_COMPONENT(SleepingControls)

    ENGINE_FIELDS(SleepingControls);

    // These three getters may return null when nothing is wired, so callers need to check.
    engine::ui::Button* RewardButton() const { return _rewardButton.Get(); }
    engine::ui::Button* BuyButton() const { return _buyButton.Get(); }
    engine::GameObject* TimerContainer() const { return _timerContainer.Get(); }

    // Taken by value so that the caller's string can be moved through to the text; does nothing
    // when the text isn't wired.
    void SetTimerText(std::string text);
    void SetBuyText(std::string text);

private:
    engine::Ref<engine::ui::Button> _rewardButton;
    engine::Ref<engine::ui::Button> _buyButton;
    engine::Ref<engine::GameObject> _timerContainer;
    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<PText> _buyText;
};

}  // namespace game::UI::Components::Cart
