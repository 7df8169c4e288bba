#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "game/Data/BreakableObjectType.h"
#include "game/Hud/UI/Root/Offers/IAwaitableScreen.h"
#include "packages/navigation/Base/ContextDecorator.h"
#include "packages/navigation/Queue/QueueScreen.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game::UI::Components {
class PText;
}

namespace game::UI::Root::Modals {

// The modal's arguments, bound by GetContextDecorator.
using RepairPriceArgument = engine::Id<int, "REPAIR_PRICE">;
using RepairTimerKeyArgument = engine::Id<std::string, "REPAIR_TIMER_KEY">;
using BreakableTypeArgument = engine::Id<BreakableObjectsService::BreakableObjectType, "BREAKABLE_TYPE_KEY">;

// The repair offer of a broken ride, queued with the ride's price, repair timer key and kind: the ride's
// picture, the time left, a repair for a rewarded advert and a paid "Fix ({0})". The view only raises its
// buttons' events; BrokenModalController decides. The answer is the first result given; giving it closes
// this modal only, now when it is the front of its queue, else as soon as it would become the front.
class BrokenModal final
    : public engine::Uses<engine::Optional<RepairPriceArgument>, engine::Optional<RepairTimerKeyArgument>,
                          engine::Optional<BreakableTypeArgument>>,
      public Navigation::Queue::QueueScreen,
      public Offers::IAwaitableScreen {
    ENGINE_COMPONENT(BrokenModal)

public:
    static constexpr const char* FIX_FORMAT = "Fix ({0})";
    static constexpr float BACKGROUND_FILL_SECONDS = 0.3f;
    static constexpr float ELEMENT_SCALE_SECONDS = 0.2f;

    // Binds the three values into the modal's container.
    static Navigation::Base::ContextDecorator GetContextDecorator(
        int repairPrice, std::string repairTimerKey, BreakableObjectsService::BreakableObjectType type);

    engine::Task<bool> GetAwaiter() override { return _awaiter.GetTask(); }
    // Only the first result counts; later ones change nothing and close nothing.
    void CloseWithResult(bool result);
    bool HasResult() const noexcept { return _answered; }

    int RepairPrice() const;
    const std::string& TimerKey() const;
    BreakableObjectsService::BreakableObjectType BreakableType() const;

    void SetItemSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetTimerText(const std::string& text);

    engine::Event<> RewardButtonClick;
    engine::Event<> BuyButtonClick;

    void HandleCloseButtonClick();
    void HandleRewardButtonClick();
    void HandleBuyButtonClick();

    // True while the appear sequence runs.
    bool IsAppearing() const { return _appearSequence.IsActive(); }

    void OnAppear(const OnComplete& onComplete) override;
    void Awake() override;
    void OnDestroy() override;
    ENGINE_FIELDS(BrokenModal);

private:
    engine::Task<void> CloseWhenQueued();
    void RequestClose();

    engine::Ref<engine::ui::Button> _rewardButton;
    engine::Ref<engine::ui::Button> _buyButton;
    engine::Ref<::game::UI::Components::PText> _buyText;
    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::Transform> _titleRT;
    engine::Ref<engine::ui::Image> _itemImage;
    engine::Ref<engine::Transform> _itemImageContainer;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Ref<engine::ui::Button> _closeButton;

    engine::TaskCompletionSource<bool> _awaiter;
    bool _answered = false;
    bool _buttonsAttached = false;
    engine::Sequence _appearSequence;
    std::unordered_map<const engine::Transform*, engine::Vector3> _restingScales;
};

}  // namespace game::UI::Root::Modals
