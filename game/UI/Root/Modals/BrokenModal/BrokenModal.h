#pragma once

#include <optional>
#include <string>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/BreakableObjectsService/BreakableObjectType.h"
#include "game/Core/Currency/ICurrencyService.h"
#include "game/Core/Services/Timers/ITimersService.h"
#include "game/OffersSystem/ShopService.h"
#include "game/UI/NavigatorsID/NavigatorsID.h"
#include "game/UI/Root/Modals/Components/DefaultModal/DefaultModal.h"
#include "game/UI/Root/Offers/IAwaitableScreen.h"
#include "packages/navigation/Base/ContextDecorator.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game::UI::Root::Modals {

// The repair offer of a broken ride: the price, the time left of the ride's repair timer and a paid
// "Fix ({0})" button. Answers true when paid or when the repair timer runs out while it shows; false
// when closed, when the payment fails (the shop then opens on its hard-currency tab) or when it goes
// without an answer. The advert repair is not offered yet.
class BrokenModal final
    : public engine::Uses<
          Core::Currency::ICurrencyService, Core::Services::Timers::ITimersService,
          engine::Optional<OffersSystem::ShopService>,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator,
                                      Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>>,
          engine::Optional<engine::Id<int, "REPAIR_PRICE">>,
          engine::Optional<engine::Id<std::string, "REPAIR_TIMER_KEY">>,
          engine::Optional<engine::Id<BreakableObjectsService::BreakableObjectType, "BREAKABLE_TYPE_KEY">>>,
      public Components::DefaultModal,
      public Offers::IAwaitableScreen {
    ENGINE_COMPONENT(BrokenModal)

public:
    static constexpr const char* REPAIR_PRICE = "REPAIR_PRICE";
    static constexpr const char* REPAIR_TIMER_KEY = "REPAIR_TIMER_KEY";
    static constexpr const char* BREAKABLE_TYPE_KEY = "BREAKABLE_TYPE_KEY";
    static constexpr const char* FIX_FORMAT = "Fix ({0})";

    // Binds the three values into the modal's container.
    static Navigation::Base::ContextDecorator GetContextDecorator(
        int repairPrice, std::string repairTimerKey, BreakableObjectsService::BreakableObjectType type);

    engine::Task<bool> GetAwaiter() override { return _answer.GetTask(); }

    int RepairPrice() const;
    const std::string& RepairTimerKey() const;
    BreakableObjectsService::BreakableObjectType BreakableType() const;
    // "mm:ss" (or "h:mm:ss") of the repair timer's time left; "00:00" when none is pending.
    std::string TimeLeftText() const;

    void HandleFixClick();
    void HandleCloseButtonClick() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    ENGINE_FIELDS(BrokenModal);

private:
    void Answer(bool repaired);
    void RefreshTexts();

    engine::Ref<engine::ui::Button> _fixButton;
    engine::Ref<engine::ui::Text> _fixText;
    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::ui::Text> _titleText;
    engine::TaskCompletionSource<bool> _answer;
    bool _answered = false;
};

}  // namespace game::UI::Root::Modals
