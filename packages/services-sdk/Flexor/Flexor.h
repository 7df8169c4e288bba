#pragma once

#include <vector>

#include "engine/async/Task.h"
#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Flexor/ExperimentsResolver.h"
#include "packages/services-sdk/Flexor/FitContext.h"
#include "packages/services-sdk/Flexor/FlexorConfig.h"
#include "packages/services-sdk/Flexor/Parameter.h"

namespace game::OrbexSdk::Flexor {

// The SDK's remote-configuration client. Call Initialize, then await FetchConfig, then Activate.
//
// - Initialize refuses to start before the SDK facade is initialised ("Flexor require OrbexSdk
//   initialization" in the log); otherwise it loads FlexorStorage and makes the client.
// - FetchConfig(cacheDuration) answers the stored document when it was fetched at most cacheDuration
//   whole seconds ago (a fetch time ahead counts as fresh); otherwise it fetches and stores the document
//   with the time, but only a document that Validate accepts: an unusable answer leaves the stored
//   document and its fetch time as they were, so the next start asks again. A failed fetch is logged as an
//   error and answers the stored document, whatever its age; with none stored the task fails with "Config
//   cache is empty".
// - Activate resolves the stored document's parameters: default values, then conditions, then
//   experiments. Newly drawn variants are reported, and saved only once the report succeeded (a failed
//   report is logged; those experiments are drawn afresh next run). A malformed document, a missing
//   member or a repeated key fails the task; so does a missing document ("Config cache is empty").
class Flexor {
public:
    static void Initialize();
    static engine::Task<engine::JsonValue> FetchConfig(int cacheDuration);
    static engine::Task<FlexorConfig> Activate();

    // Steps 2 to 4 of Activate on a document: the resolved parameters and the experiments entered anew.
    struct Resolution {
        std::vector<Parameter> Parameters;
        ExperimentsResolver::NewVariants NewVariants;
    };
    static Resolution Resolve(const engine::JsonValue& document, const FitContext& context);
    // Throws engine::JsonError unless the document has the shape Resolve reads (members, records, unique
    // keys and condition ids). Draws nothing and stores nothing.
    static void Validate(const engine::JsonValue& document);
};

}  // namespace game::OrbexSdk::Flexor
