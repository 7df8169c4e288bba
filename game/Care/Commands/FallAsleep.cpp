/*
 * Turns the remote sleep list into continuous modifiers on the properties service, one per usable
 * entry. The list is read anew on each Execute, and earlier modifiers are not looked for, so
 * running the command twice doubles the rates until WakeUp removes them. All work is done before
 * the completed task is returned.
 */
#include "game/Care/Commands/FallAsleep.h"

#include <string>
#include <vector>

#include "game/Care/Properties/ContinuousEnergyModifier.h"
#include "game/Care/Properties/ContinuousMoodModifier.h"
#include "game/Care/Properties/ContinuousSatietyModifier.h"
#include "game/Care/Properties/ContinuousWashingModifier.h"
#include "game/Care/Properties/ModifiersTags.h"
#include "game/Care/Properties/PropertyDataParser.h"

namespace game::Commands::Gameplay {

engine::Task<> FallAsleep::Execute() {
    using namespace Properties;
    // WakeUp finds the modifiers by the Sleeping tag, so each one must carry it.
    const std::vector<std::string> tags{ModifiersTags::Sleeping, ModifiersTags::DestroyOnRestart};
    for (const PropertyModificationData& entry : PropertyDataParser::ReadSleepBySecondImpact(
             *Get<Core::Services::RemoteConfig::IRemoteConfigService>())) {
        // An Impact of 0.5 becomes 0.005 a second, which is 0.05 over ten seconds.
        const float rate = entry.Impact / 100.0f;
        switch (entry.PropertyType) {
            case PropertyType::Mood:
                Get<Properties::IPropertiesService>()->AddPropertyModifier<MoodProperty>(
                    std::make_shared<ContinuousMoodModifier>(rate, tags));
                break;
            case PropertyType::Satiety:
                Get<Properties::IPropertiesService>()->AddPropertyModifier<SatietyProperty>(
                    std::make_shared<ContinuousSatietyModifier>(rate, tags));
                break;
            case PropertyType::Energy:
                Get<Properties::IPropertiesService>()->AddPropertyModifier<EnergyProperty>(
                    std::make_shared<ContinuousEnergyModifier>(rate, tags));
                break;
            case PropertyType::Washing:
                Get<Properties::IPropertiesService>()->AddPropertyModifier<WashingProperty>(
                    std::make_shared<ContinuousWashingModifier>(rate, tags));
                break;
            // Entries for these two are passed over without a log line; the rest still apply.
            case PropertyType::Hygiene:
            case PropertyType::Toilet:
                break;
        }
    }
    return engine::Task<>::Completed();
}

}  // namespace game::Commands::Gameplay
