#pragma once

#include <vector>

#include "game/Monetisation/ObjectiveRewardSystem/RewardRecords.h"

namespace game::ObjectiveRewardSystem {

class IRewardService {
public:
    virtual ~IRewardService() = default;
    // The objective was rewarded at least once.
    virtual bool IsObjectiveUsed(ObjectiveType objective) const = 0;
    // Starts the objective's cooldown; nothing for an objective without a setup.
    virtual void MarkAsUsed(ObjectiveType objective) = 0;
    // The objective rests.
    virtual bool CheckForCoolDown(ObjectiveType objective) const = 0;
    // Draws a prize from the objective's drop table, leaving out `exclude`. Currency is granted at once
    // (with the rewards screen); trash and customisation items are built for the caller to hand over.
    virtual RewardData GetReward(ObjectiveType objective,
                                 const std::vector<RewardType>* exclude = nullptr) = 0;
    // The objective's setup, or null.
    virtual const ObjectiveRewardData* GetObjectiveSetup(ObjectiveType objective) const = 0;
};

}  // namespace game::ObjectiveRewardSystem
