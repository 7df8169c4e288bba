#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Id.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalSubscription.h"
#include "engine/di/Uses.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Bootstrap {

// In the game scene: pushes MainScreen on "GameHorizontalStackNavigator" once the cat has loaded.
class MainScreenLoader final
    : public engine::Uses<engine::SignalBus,
                          engine::Id<Navigation::Stack::StackNavigator, "GameHorizontalStackNavigator">>,
      public engine::IDisposable {
    ENGINE_TYPE_NAME(MainScreenLoader)

public:
    MainScreenLoader();

    void Dispose() override;

private:
    void CatLoadedHandler();

    engine::SignalSubscription _catLoaded;
};

}  // namespace game::Bootstrap
