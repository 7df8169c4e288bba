#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/TypeName.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Id.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalSubscription.h"
#include "engine/di/Uses.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Core::EntryPoint {

// Loads the game scene "Main" when start-up has ended and closes the load screen (the top of the root
// stack) when the cat has appeared there.
class AppEntryPoint final
    : public engine::Uses<engine::SignalBus,
                          engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(AppEntryPoint)

public:
    static constexpr const char* GAME_SCENE = "Main";

    AppEntryPoint();

    void LateDispose() override;

private:
    void AppBootstrappedHandler();
    void CatLoadedHandler();
    static engine::Task<void> LoadGameScene();

    engine::SignalSubscription _bootstrapped;
    engine::SignalSubscription _catLoaded;
};

}  // namespace game::Core::EntryPoint
