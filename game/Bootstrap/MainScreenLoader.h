#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Id.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalSubscription.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Bootstrap {

// In the game scene: pushes MainScreen on "GameHorizontalStackNavigator" once the cat has loaded.
class MainScreenLoader final : public engine::IDisposable {
    ENGINE_TYPE_NAME(MainScreenLoader)

public:
    using Inject =
        engine::Deps<engine::SignalBus,
                     engine::Id<Navigation::Stack::StackNavigator, "GameHorizontalStackNavigator">>;
    MainScreenLoader(std::shared_ptr<engine::SignalBus> signalBus,
                     std::shared_ptr<Navigation::Stack::StackNavigator> gameNavigator);

    void Dispose() override;

private:
    void CatLoadedHandler();

    std::shared_ptr<engine::SignalBus> _signalBus;
    std::shared_ptr<Navigation::Stack::StackNavigator> _gameNavigator;
    engine::SignalSubscription _catLoaded;
};

}  // namespace game::Bootstrap
