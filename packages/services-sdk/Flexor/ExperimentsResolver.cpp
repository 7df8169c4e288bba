/*
 * Walks the experiments in document order and settles each one in turn: a stored skip ends it, a
 * saved variant is applied again, and otherwise a new draw may be made. The variant is drawn
 * first, then checked against the keys already changed in this call, and only then does the
 * percentage roll decide on entry. New assignments are returned and not saved here, whereas a
 * failed roll is stored at once.
 */
#include "packages/services-sdk/Flexor/ExperimentsResolver.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "packages/services-sdk/Flexor/FlexorStorage.h"

namespace game::OrbexSdk::Flexor {

ExperimentsResolver::ExperimentsResolver(const engine::JsonValue& experimentsData) {
    for (const engine::JsonValue& data : experimentsData.AsArray()) {
        _experiments.emplace_back(data);
    }
}

const ExperimentVariant& ExperimentsResolver::ChooseVariant(const Experiment& experiment) {
    return ChooseVariant(experiment, engine::Random::Range(0.0f, 100.0f));
}

const ExperimentVariant& ExperimentsResolver::ChooseVariant(const Experiment& experiment, float roll) {
    if (experiment.Variants.empty()) {
        throw std::logic_error("An experiment without variants cannot be drawn");
    }
    float fixedSum = 0;
    int freeCount = 0;
    for (const ExperimentVariant& variant : experiment.Variants) {
        if (variant.Percentage != 0) {
            fixedSum += variant.Percentage;
        } else {
            ++freeCount;
        }
    }
    // Shares of 30, 50 and 0 leave 20 for the free variant, so the running totals below are 30, 80
    // and 100.
    const float share = freeCount > 0 ? (100.0f - fixedSum) / static_cast<float>(freeCount) : 0.0f;
    float total = 0;
    for (const ExperimentVariant& variant : experiment.Variants) {
        total += variant.Percentage != 0 ? variant.Percentage : share;
        // The upper bound belongs to the variant: with those totals a roll of 80 takes the second,
        // 80.01 the third.
        if (roll <= total) {
            return variant;
        }
    }
    // Fixed shares may add up to less than 100; with 30 and 50 a roll of 90 ends here. Rounding in
    // the sum can lead here too.
    return experiment.Variants.back();
}

ExperimentsResolver::NewVariants ExperimentsResolver::ResolveExperiments(std::vector<Parameter>& parameters,
                                                                         const FitContext& context) const {
    std::vector<std::string> keysUnderTest;
    NewVariants entered;
    const auto underTest = [&](const std::string& key) {
        return std::find(keysUnderTest.begin(), keysUnderTest.end(), key) != keysUnderTest.end();
    };
    for (const Experiment& experiment : _experiments) {
        if (FlexorStorage::IsExperimentSkipped(experiment.Id)) {
            continue;
        }
        const ExperimentVariant* variant = nullptr;
        // An id of 0 means that nothing is saved. A saved id takes this branch even when the
        // experiment is skipped or the variant is gone, so neither case leads to a new draw.
        if (const std::int32_t savedId = FlexorStorage::GetSavedVariantId(experiment.Id); savedId != 0) {
            if (experiment.Status != ExperimentStatus::skipped) {
                for (const ExperimentVariant& candidate : experiment.Variants) {
                    if (candidate.Id == savedId) {
                        variant = &candidate;
                        break;
                    }
                }
            }
        } else if (experiment.Status == ExperimentStatus::running && !experiment.Variants.empty() &&
                   (FlexorStorage::IsFirstLaunch() || !experiment.IsNewUsersOnly) &&
                   experiment.IsFit(context)) {
            const ExperimentVariant& candidate = ChooseVariant(experiment);
            // Tested before the percentage roll, so a blocked user is not marked as skipped and
            // can be drawn again later.
            const bool blocked =
                std::any_of(candidate.Parameters.begin(), candidate.Parameters.end(),
                            [&](const ExperimentVariantParameter& p) { return underTest(p.Key); });
            if (!blocked) {
                // Only this roll can shut a user out for good. At a Percentage of 0 no roll from 0
                // upwards is below the limit.
                if (engine::Random::Value() < experiment.Percentage / 100.0f) {
                    entered.insert_or_assign(experiment.Id, candidate.Id);
                    variant = &candidate;
                } else {
                    FlexorStorage::SetSkippedExperiment(experiment.Id, true);
                }
            }
        }
        if (variant) {
            // Saved variants claim their keys as well, which blocks new draws further down but not
            // other saved variants.
            for (const ExperimentVariantParameter& p : variant->Parameters) {
                keysUnderTest.push_back(p.Key);
            }
            variant->Apply(parameters);
        }
    }
    return entered;
}

}  // namespace game::OrbexSdk::Flexor
