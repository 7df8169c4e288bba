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
    // A record without the member (written before it was kept) has no token, like one stored as null.
    const engine::JsonValue* token = json.Find("purchaseToken");
    data.purchaseToken =
        !token || token->IsNull() ? std::nullopt : std::optional<std::string>(token->AsString());
    return data;
}

}  // namespace game::OrbexSdk::Perivo::Data
