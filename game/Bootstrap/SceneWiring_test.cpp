#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/di/TypeTag.h"
#include "engine/di/UnresolvedDependencies.h"
#include "engine/json/EnumNames.h"
#include "game/Bootstrap/GameRun_test.h"
#include "game/Bootstrap/StartUpTesting_test.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigClient.h"
#include "game/Core/Services/RemoteConfig/RemoteConfigService.h"
#include "game/Hud/TutorialSystem/BathPropertyTutorialButton.h"
#include "game/Hud/TutorialSystem/TutorialButtonTarget.h"
#include "game/Utils/Testing/TempDir.h"
#include "game/World/GameLocations/ILocationService.h"

namespace game::Bootstrap {
namespace {

using GameLocations::LocationLoadingPlace;
using GameLocations::LocationType;

struct Location {
    LocationType type;
    const char* root;
};

void PrintTo(const Location& location, std::ostream* out) {
    *out << location.root;
}

// Optional entries the game leaves empty on purpose in these runs: the dependency, and the class listing it.
struct Absence {
    std::string dependency;
    std::string consumer;
};

const std::vector<Absence>& ExpectedAbsences() {
    using engine::di_detail::NameOf;
    static const std::vector<Absence> absences = {
        // The services SDK's own client serves where none is bound (tests bind a fake one).
        {NameOf<Core::Services::RemoteConfig::IRemoteConfigClient>(),
         NameOf<Core::Services::RemoteConfig::RemoteConfigService>()},
        // The first run's tutorial step binds its target only while the step is to come; these runs count
        // the tutorial as done.
        {NameOf<TutorialSystem::TutorialButtonTarget>() + " (id \"" +
             TutorialSystem::BATH_PROPERTY_BUTTON_ID + "\")",
         NameOf<TutorialSystem::BathPropertyTutorialButton>()},
    };
    return absences;
}

bool Expected(const engine::UnresolvedDependencies::Miss& miss) {
    const auto consumer = [&miss](const std::string& name) {
        return miss.neededBy == name || miss.neededBy.ends_with(" -> " + name);
    };
    return miss.optional &&
           std::any_of(ExpectedAbsences().begin(), ExpectedAbsences().end(), [&](const Absence& absence) {
               return miss.dependency == absence.dependency && consumer(absence.consumer);
           });
}

class SceneWiringTest : public ::testing::TestWithParam<Location> {};

// Each location built as the game builds it, from the shipped templates in the game's containers: every
// entry of every Uses list met on the way (the scene's services, the location's props and what they make)
// has a binding, the optional ones included. A missing installer registration fails here by the entry it
// leaves unanswered.
TEST_P(SceneWiringTest, TheLocationsSceneResolvesEveryDependencyOfItsTemplates) {
    const Location& location = GetParam();
    Utils::Testing::TempDir data;
    engine::UnresolvedDependencies unresolved;
    Testing::GameRun run(data.Path());
    Testing::DismissOffers(run.Project(), [&run] { run.Frames(60); });
    auto service = run.Scene().Resolve<GameLocations::ILocationService>();
    service->LoadLocation(location.type, LocationLoadingPlace::Needs, false).Forget();
    run.Seconds(3);
    for (const engine::UnresolvedDependencies::Miss& miss : unresolved.Misses()) {
        if (!Expected(miss)) {
            ADD_FAILURE() << "unresolved " << (miss.optional ? "optional " : "") << miss.dependency
                          << ", needed by " << miss.neededBy
                          << (miss.object.empty() ? "" : " on " + miss.object);
        }
    }
    EXPECT_EQ(service->CurrentLocation().Value(), location.type);
    EXPECT_NE(engine::GameObject::Find(location.root), nullptr) << "the location stands";
}

INSTANTIATE_TEST_SUITE_P(Locations, SceneWiringTest,
                         ::testing::Values(Location{LocationType::STREET, "PF_Street_Location(Clone)"},
                                           Location{LocationType::BATHROOM, "PF_Bathroom_Location(Clone)"},
                                           Location{LocationType::MALL, "PF_Mall_Location(Clone)"},
                                           Location{LocationType::BASEMENT, "PF_Basement_Location(Clone)"}),
                         [](const ::testing::TestParamInfo<Location>& info) {
                             return engine::EnumToString(info.param.type);
                         });

}  // namespace
}  // namespace game::Bootstrap
