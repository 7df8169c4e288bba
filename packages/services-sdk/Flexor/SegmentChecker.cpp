#include "packages/services-sdk/Flexor/SegmentChecker.h"

#include <optional>

#include "packages/services-sdk/Flexor/JsonRecord.h"

namespace game::OrbexSdk::Flexor {

SegmentChecker::SegmentChecker(const engine::JsonValue& data) {
    const JsonRecord record(data, "segment");
    _id = record.Int32("id");
    _valueType = record.Text("type");
    _values = record.Array("value");
    _option = record.Text("option");
    _condition = record.Text("condition");
}

bool SegmentChecker::IsFit(const FitContext& context) const {
    const auto found = context.Properties.find(_option);
    if (_condition == "set") {
        return found != context.Properties.end();
    }
    if (_condition == "not_set") {
        return found == context.Properties.end();
    }
    if (_condition.empty() || _values.empty() || found == context.Properties.end() ||
        found->second.IsNull()) {
        return false;
    }
    const engine::JsonValue& property = found->second;
    if (_valueType == "numeric") {
        const std::optional<float> number = ValueNumber(property);
        if (!number) {
            return false;
        }
        std::vector<float> values;
        values.reserve(_values.size());
        for (const engine::JsonValue& value : _values) {
            const std::optional<float> converted = ValueNumber(value);
            if (!converted) {
                return false;
            }
            values.push_back(*converted);
        }
        return TestNumeric(*number, _condition, values);
    }
    if (_valueType == "string" || _valueType == "version") {
        std::vector<std::string> values;
        values.reserve(_values.size());
        for (const engine::JsonValue& value : _values) {
            values.push_back(ValueText(value));
        }
        return _valueType == "string" ? TestString(ValueText(property), _condition, values)
                                      : TestVersion(ValueText(property), _condition, values);
    }
    return false;
}

}  // namespace game::OrbexSdk::Flexor
