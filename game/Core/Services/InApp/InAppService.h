#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalSubscription.h"
#include "game/Core/Services/InApp/IInAppService.h"

namespace game::Core::Services::InApp {

// Stand-in until the purchase feature exists: there is no store layer and nothing is held back, so on
// AppBootstrappedSignal it only fires ProductsRestoredSignal.
class InAppService final : public IInAppService {
    ENGINE_TYPE_NAME(InAppService)

public:
    using Inject = engine::Deps<engine::SignalBus>;
    explicit InAppService(std::shared_ptr<engine::SignalBus> signalBus);
    ~InAppService() override;

    engine::Task<void> Bootstrap() override;

private:
    std::shared_ptr<engine::SignalBus> _signalBus;
    engine::SignalSubscription _bootstrapped;
};

}  // namespace game::Core::Services::InApp
