/*
 * Gives the needs a continuous change for the time asleep, at rates taken from the remote
 * configuration. The parser turns the configuration into entries, and each entry's type selects
 * both the property and the matching modifier class. The work is finished before Execute returns,
 * so the task it hands back is already complete.
 */
#include "game/Commands/FallAsleep.h"

#include <string>
#include <vector>

#include "game/Properties/ContinuousEnergyModifier.h"
#include "game/Properties/ContinuousMoodModifier.h"
#include "game/Properties/ContinuousSatietyModifier.h"
#include "game/Properties/ContinuousWashingModifier.h"
#include "game/Properties/ModifiersTags.h"
#include "game/Properties/PropertyDataParser.h"

namespace game::Commands::Gameplay {

FallAsleep::FallAsleep(
    std::shared_ptr<Properties::IPropertiesService> propertiesService,
    std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> remoteConfigService)
    : _propertiesService(std::move(propertiesService)),
      _remoteConfigService(std::move(remoteConfigService)) {}

engine::Task<> FallAsleep::Execute() {
    using namespace Properties;
    const std::vector<std::string> tags{ModifiersTags::Sleeping, ModifiersTags::DestroyOnRestart};
    // Entries are handled one by one without merging, so two for the same need make two
    // AddPropertyModifier calls; an empty list adds nothing and still completes.
    for (const PropertyModificationData& entry :
         PropertyDataParser::ReadSleepBySecondImpact(*_remoteConfigService)) {
        // Scales the impact down by a hundred and keeps its sign: an impact of -5 becomes a rate
        // of -0.05.
        const float rate = entry.Impact / 100.0f;
        switch (entry.PropertyType) {
            case PropertyType::Mood:
                _propertiesService->AddPropertyModifier<MoodProperty>(
                    std::make_shared<ContinuousMoodModifier>(rate, tags));
                break;
            case PropertyType::Satiety:
                _propertiesService->AddPropertyModifier<SatietyProperty>(
                    std::make_shared<ContinuousSatietyModifier>(rate, tags));
                break;
            case PropertyType::Energy:
                _propertiesService->AddPropertyModifier<EnergyProperty>(
                    std::make_shared<ContinuousEnergyModifier>(rate, tags));
                break;
            case PropertyType::Washing:
                _propertiesService->AddPropertyModifier<WashingProperty>(
                    std::make_shared<ContinuousWashingModifier>(rate, tags));
                break;
            // Entries for these two needs are skipped, so an impact configured for them has no
            // effect here.
            case PropertyType::Hygiene:
            case PropertyType::Toilet:
                break;
        }
    }
    return engine::Task<>::Completed();
}

}  // namespace game::Commands::Gameplay
