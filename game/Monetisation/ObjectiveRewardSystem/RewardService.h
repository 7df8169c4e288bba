#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Data/ICurrencyService.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Monetisation/ObjectiveRewardSystem/IRewardService.h"
#include "game/World/CollectableCreator/CollectableFactories.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class DiContainer;
}

namespace game::ObjectiveRewardSystem {

// The saved rested objectives.
class RewardSystemRepository final {
public:
    explicit RewardSystemRepository(Core::Services::Saving::ISavingService& saving);
    RewardSystemSavesModel& Model() { return _package->Item(); }
    const RewardSystemSavesModel& Model() const { return _package->Item(); }

private:
    std::shared_ptr<Core::Services::Saving::ISaveContainer<RewardSystemSavesModel>> _package;
};

// Per objective: whether it was ever rewarded, until when it rests, and the draw of its later prizes.
class RewardService final
    : public IRewardService,
      public engine::IInitializable,
      public engine::Uses<
          Core::Services::RemoteConfig::IRemoteConfigService, Core::Services::Saving::ISavingService,
          Customization::ICustomizationService, CollectableCreator::ICollectableFactory,
          CustomizationItemsSetConfig, Core::Currency::ICurrencyService,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>,
          engine::Optional<engine::DiContainer>> {
    ENGINE_TYPE_NAME(RewardService)

public:
    static constexpr const char* REMOTE_SETUP_KEY = "rewardServiceSetup";

    // Loads the saved objectives and reads the remote setup (an empty one, logged, when it does not
    // decode).
    void Initialize() override;

    bool IsObjectiveUsed(ObjectiveType objective) const override;
    void MarkAsUsed(ObjectiveType objective) override;
    bool CheckForCoolDown(ObjectiveType objective) const override;
    RewardData GetReward(ObjectiveType objective, const std::vector<RewardType>* exclude = nullptr) override;
    const ObjectiveRewardData* GetObjectiveSetup(ObjectiveType objective) const override;

    // The drawn type of a drop table: the first threshold, in ascending order, at or above a roll in
    // [0, largest chance - 1] (clamped to [0.1, 100]); None when no entry is left.
    static RewardType GetRewardType(std::vector<RewardDropChance> table,
                                    const std::vector<RewardType>* exclude);

    const RewardServiceSetup& Setup() const { return _serviceSetup; }

private:
    RewardData GrantCurrency(RewardType type, Core::Currency::CurrencyType currency, int amount);

    std::unique_ptr<RewardSystemRepository> _repository;
    RewardServiceSetup _serviceSetup;
};

}  // namespace game::ObjectiveRewardSystem
