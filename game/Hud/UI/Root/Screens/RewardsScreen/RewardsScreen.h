#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardParams.h"
#include "packages/navigation/Base/ContextDecorator.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace game::UI::Root::Screens {

// The screen's argument: the prizes it shows, shared with whoever bound them.
using RewardsListArgument = engine::Id<std::vector<RewardParams>, "REWARDS_SCREEN/REWARDS_LIST">;

// The full-screen presentation of prizes, pushed on the root stack with the list Bind makes: the screen
// fades in, a prize pops in and floats, and on OK flies to its counter, the inventory or the
// customisation button. OK counts only after the appear animation, when the stars start to twinkle. It
// draws, and takes taps, above the game's HUD.
class RewardsScreen final : public engine::Uses<engine::Optional<RewardsListArgument>>,
                            public Navigation::Stack::StackScreen {
    ENGINE_COMPONENT(RewardsScreen)

public:
    static constexpr float FLY_ANIMATION_DURATION = 0.3f;
    static constexpr float APPEAR_DURATION = 1.7f;
    // Above the game's HUD (0) and the offer modals (10), whose purchases it shows.
    static constexpr int SORTING_ORDER = 20;
    using RewardsList = engine::Optional<RewardsListArgument>;

    // The decorator that gives a new rewards screen its list.
    static Navigation::Base::ContextDecorator Bind(std::vector<RewardParams> rewards);

    // The list bound for this screen (empty without one).
    const std::vector<RewardParams>& Rewards() const;

    void SetRewardImage(std::shared_ptr<engine::Sprite> sprite);
    void ShowAnimation(bool popIn);
    void EnableTarget(RewardType type);
    void SetAmount(int amount);
    void SetSoftAmount(int value);
    void SetHardAmount(int value);
    // Flies the prize picture to the kind's target; `done` runs when the flight ends.
    void FlyToTarget(RewardType type, std::function<void()> done);

    engine::Event<>& OkButtonClicked() noexcept { return _okButtonClicked; }
    void HandleOkButtonClick();
    bool CanInteract() const noexcept { return _canInteract; }
    int SoftAmount() const noexcept { return _softAmount; }
    int HardAmount() const noexcept { return _hardAmount; }
    engine::Transform* Target(RewardType type) const;

    // The running animations, for tests.
    bool IsFloating() const { return _floatSequence.IsActive(); }
    int TwinklingStars() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(RewardsScreen);

private:
    void StartFloat();
    void StartStars();

    engine::Ref<engine::ui::Button> _okButton;
    engine::Ref<engine::ui::Button> _fullscreenButton;
    engine::Ref<engine::ui::Image> _rewardImage;
    engine::Ref<engine::Transform> _softTransform;
    engine::Ref<engine::Transform> _hardTransform;
    engine::Ref<engine::Transform> _inventoryTransform;
    engine::Ref<engine::Transform> _customTransform;
    engine::Ref<engine::ui::Text> _amountText;
    engine::Ref<engine::ui::Text> _softText;
    engine::Ref<engine::ui::Text> _hardText;
    std::vector<engine::Ref<engine::Transform>> _starsTransform;
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::ui::Image> _greenBackground;
    engine::Ref<engine::ui::CanvasGroup> _rewardContainerCanvasGroup;

    std::vector<engine::Tween> _starsTweens;
    bool _canInteract = false;
    int _amount = 0;
    int _softAmount = 0;
    int _hardAmount = 0;
    engine::Tween _showTween;
    engine::Sequence _appearSequence;
    engine::Sequence _floatSequence;
    engine::Sequence _flySequence;
    engine::Event<> _okButtonClicked;
};

}  // namespace game::UI::Root::Screens
