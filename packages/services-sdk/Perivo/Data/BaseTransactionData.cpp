#include "packages/services-sdk/Perivo/Data/BaseTransactionData.h"

#include "engine/json/JsonError.h"

namespace game::OrbexSdk::Perivo::Data {

namespace {

const engine::JsonValue& Member(const engine::JsonValue& json, std::string_view name) {
    const engine::JsonValue* member = json.Find(name);
    if (!member) {
        throw engine::JsonError("missing member \"" + std::string(name) + "\"");
    }
    return *member;
}

}  // namespace

engine::JsonValue BaseTransactionData::ToJson() const {
    engine::JsonValue json = engine::JsonValue::MakeObject();
    json.Append("productId", productId);
    json.Append("title", title);
    json.Append("currency", currency);
    json.Append("orderId", orderId);
    json.Append("revenue", revenue);
    json.Append("countryCode", countryCode ? engine::JsonValue(*countryCode) : engine::JsonValue());
    json.Append("isOneTimePayment", isOneTimePayment);
    return json;
}

void BaseTransactionData::ReadJson(const engine::JsonValue& json) {
    productId = Member(json, "productId").AsString();
    title = Member(json, "title").AsString();
    currency = Member(json, "currency").AsString();
    orderId = Member(json, "orderId").AsString();
    revenue = Member(json, "revenue").AsNumber();
    const engine::JsonValue& country = Member(json, "countryCode");
    countryCode = country.IsNull() ? std::nullopt : std::optional<std::string>(country.AsString());
    isOneTimePayment = Member(json, "isOneTimePayment").AsBool();
}

}  // namespace game::OrbexSdk::Perivo::Data
