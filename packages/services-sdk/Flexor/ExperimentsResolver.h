#pragma once

#include <cstdint>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Flexor/Experiment.h"
#include "packages/services-sdk/Flexor/FitContext.h"
#include "packages/services-sdk/Flexor/Parameter.h"

namespace game::OrbexSdk::Flexor {

// Decides, for every experiment in document order, whether the user takes part and with which variant,
// and applies that variant to the parameters. Assignments and skips are kept by FlexorStorage: an
// assigned user keeps the variant (none while the experiment is skipped); a user drawn out of an
// experiment never enters it. A new draw is left alone (and tried again next run) when its variant
// would change a key that an earlier variant of this call already changes. An experiment without
// variants is never drawn.
class ExperimentsResolver {
public:
    using NewVariants = tsl::ordered_map<std::int32_t, std::int32_t>;

    // From the "experiments" array; throws engine::JsonError when a record is malformed.
    explicit ExperimentsResolver(const engine::JsonValue& experimentsData);

    // The experiments entered in this call (experiment id -> variant id), in the order they were entered.
    NewVariants ResolveExperiments(std::vector<Parameter>& parameters, const FitContext& context) const;

    // The variant of a uniform roll from 0 to 100 over the variants' shares, in 32-bit float sums; the
    // last variant when the roll exceeds the total. Throws std::logic_error without variants.
    static const ExperimentVariant& ChooseVariant(const Experiment& experiment);
    // The same for a given roll.
    static const ExperimentVariant& ChooseVariant(const Experiment& experiment, float roll);

    const std::vector<Experiment>& Experiments() const { return _experiments; }

private:
    std::vector<Experiment> _experiments;
};

}  // namespace game::OrbexSdk::Flexor
