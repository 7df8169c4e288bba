#include "packages/services-sdk/Perivo/Data/AndroidTransactionData.h"

#include "engine/json/JsonError.h"

namespace game::OrbexSdk::Perivo::Data {

engine::JsonValue AndroidTransactionData::ToJson() const {
    engine::JsonValue json = BaseTransactionData::ToJson();
    json.Append("purchaseToken", purchaseToken ? engine::JsonValue(*purchaseToken) : engine::JsonValue());
    return json;
}

AndroidTransactionData AndroidTransactionData::FromJson(const engine::JsonValue& json) {
    AndroidTransactionData data;
    data.ReadJson(json);
    const engine::JsonValue* token = json.Find("purchaseToken");
    if (!token) {
        throw engine::JsonError("missing member \"purchaseToken\"");
    }
    data.purchaseToken = token->IsNull() ? std::nullopt : std::optional<std::string>(token->AsString());
    return data;
}

}  // namespace game::OrbexSdk::Perivo::Data
