/*
 * Sorts the conditions once at construction, so that resolving is a plain walk that stops at the
 * first match for each parameter.
 */
#include "packages/services-sdk/Flexor/ConditionsResolver.h"

#include <algorithm>

namespace game::OrbexSdk::Flexor {

ConditionsResolver::ConditionsResolver(const engine::JsonValue& conditionsData) {
    for (const engine::JsonValue& data : conditionsData.AsArray()) {
        _conditions.emplace_back(data);
    }
    // Later records first among equal priorities: reverse, then a stable sort by priority.
    std::reverse(_conditions.begin(), _conditions.end());
    // With priorities A 1, B 5, C 5 in the document, the reversal gives C, B, A and the sort keeps
    // C before B. An unstable sort could swap the two.
    std::stable_sort(_conditions.begin(), _conditions.end(),
                     [](const Condition& a, const Condition& b) { return a.Priority() > b.Priority(); });
}

void ConditionsResolver::ResolveConditions(std::vector<Parameter>& parameters,
                                           const FitContext& context) const {
    for (Parameter& parameter : parameters) {
        if (parameter.ValuesByConditions.empty()) {
            continue;
        }
        for (const Condition& condition : _conditions) {
            const auto value = parameter.ValuesByConditions.find(condition.Id());
            // The lookup comes first, so a higher condition without a value for this parameter is
            // passed over and cannot block a lower one.
            if (value != parameter.ValuesByConditions.end() && condition.IsFit(context)) {
                parameter.SelectValueVariant(value->second.Value);
                break;
            }
        }
    }
}

}  // namespace game::OrbexSdk::Flexor
