/*
 * Decodes offers, shop tabs and feature values from JSON, and writes offers back. Small helpers
 * read one member each and throw JsonError when it has the wrong kind. The two list decoders catch
 * that, log it and return an empty list, whereas the decoders for single records and values pass
 * it on to their caller. A feature's value is held as text whatever its JSON kind, and is parsed
 * again later by code that knows the feature's type.
 */
#include "game/Monetisation/OffersSystem/OfferJson.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/json/JsonError.h"

namespace game::OffersSystem {

namespace {

const engine::JsonValue* Member(const engine::JsonValue& json, std::string_view name) {
    return json.FindCaseInsensitive(name);
}

// Absent and null both read as an empty text; any other kind that is not a string throws, so
// numbers are not converted.
std::string Text(const engine::JsonValue& json, std::string_view name) {
    const engine::JsonValue* value = Member(json, name);
    if (!value || value->IsNull()) {
        return {};
    }
    if (!value->IsString()) {
        throw engine::JsonError("\"" + std::string(name) + "\" is not a text");
    }
    return value->AsString();
}

bool Flag(const engine::JsonValue& json, std::string_view name) {
    const engine::JsonValue* value = Member(json, name);
    if (!value || value->IsNull()) {
        return false;
    }
    if (value->IsBool()) {
        return value->AsBool();
    }
    // The exact words "true" and "false" are accepted as text too; "True" or "1" throws.
    if (value->IsString() && (value->AsString() == "true" || value->AsString() == "false")) {
        return value->AsString() == "true";
    }
    throw engine::JsonError("\"" + std::string(name) + "\" is not a boolean");
}

// Accepts whole numbers written as floats: 5.0 gives 5, while 5.5 throws. A JSON integer is
// returned at full 64-bit width, so callers that need an int must check the range themselves.
std::int64_t Integer(const engine::JsonValue& value, std::string_view name) {
    if (value.IsInt()) {
        return value.AsInt();
    }
    // The finite and size checks come before the cast, because converting a float that does not
    // fit the integer type is undefined in C++.
    if (value.IsFloat() && std::isfinite(value.AsNumber()) &&
        std::trunc(value.AsNumber()) == value.AsNumber() && std::abs(value.AsNumber()) < 2147483648.0) {
        return static_cast<std::int64_t>(value.AsNumber());
    }
    throw engine::JsonError("\"" + std::string(name) + "\" is not an integer");
}

// A member given by number (any number of the enum's type: unknown ones obtain nothing later) or by
// its exact name; absent, the first value.
template <class E>
E Enum(const engine::JsonValue& json, std::string_view name) {
    const engine::JsonValue* value = Member(json, name);
    if (!value || value->IsNull()) {
        // E{} is the enumerator with the value 0, whichever name that has.
        return E{};
    }
    if (value->IsString()) {
        if (auto named = engine::EnumFromString<E>(value->AsString())) {
            return *named;
        }
        throw engine::JsonError("\"" + std::string(name) + "\" has no member " + value->AsString());
    }
    const std::int64_t number = Integer(*value, name);
    // Without this check a large 64-bit number would be cut down by the cast below and could turn
    // into a valid but wrong member.
    if (number < INT32_MIN || number > INT32_MAX) {
        throw engine::JsonError("\"" + std::string(name) + "\" is out of range");
    }
    return static_cast<E>(static_cast<int>(number));
}

// Keeps "not given" apart from "given but empty": absent or null yields nullopt, [] yields an
// empty vector. An exception from `decode` abandons the whole list, not just the one element.
template <class T, class F>
std::optional<std::vector<T>> List(const engine::JsonValue& json, std::string_view name, F&& decode) {
    const engine::JsonValue* value = Member(json, name);
    if (!value || value->IsNull()) {
        return std::nullopt;
    }
    if (!value->IsArray()) {
        throw engine::JsonError("\"" + std::string(name) + "\" is not a list");
    }
    std::vector<T> out;
    for (const auto& element : value->AsArray()) {
        out.push_back(decode(element));
    }
    return out;
}

// An empty text is read as null, so a value that was never filled in counts as absent instead of
// as a syntax error.
engine::JsonValue Parse(std::string_view text) {
    return engine::JsonValue::Parse(text.empty() ? std::string_view("null") : text);
}

}  // namespace

// Brings every JSON kind to one text form. The number 1000 and the string "1000" are both stored
// as 1000, so readers of the value need not care which was sent.
void Feature::SetValue(const engine::JsonValue& value) {
    switch (value.GetKind()) {
        case engine::JsonValue::Kind::Null:
            _presettedValue.clear();
            break;
        case engine::JsonValue::Kind::String:
            _presettedValue = value.AsString();
            break;
        case engine::JsonValue::Kind::Bool:
            _presettedValue = value.AsBool() ? "true" : "false";
            break;
        default:
            // Numbers, lists and records keep their JSON text, which later decoders can parse
            // again.
            _presettedValue = value.Dump();
            break;
    }
}

Feature OfferJson::DecodeFeature(const engine::JsonValue& json) {
    if (!json.IsObject()) {
        throw engine::JsonError("a feature is not a record");
    }
    Feature feature;
    feature.type = Enum<FeatureType>(json, "type");
    // When the member is absent the feature keeps its initial value; an explicit null clears it.
    if (const engine::JsonValue* value = Member(json, "Value")) {
        feature.SetValue(*value);
    }
    feature.isRestorable = Flag(json, "isRestorable");
    feature.restorationType = Enum<RestorationType>(json, "restorationType");
    return feature;
}

Offer OfferJson::DecodeOffer(const engine::JsonValue& json) {
    if (!json.IsObject()) {
        throw engine::JsonError("an offer is not a record");
    }
    Offer offer;
    offer.id = Text(json, "id");
    offer.productId = Text(json, "productId");
    offer.type = Enum<OfferType>(json, "type");
    // Stays nullopt when the offer names no features, which ToJson writes back as null.
    offer.features =
        List<Feature>(json, "features", [](const engine::JsonValue& e) { return DecodeFeature(e); });
    offer.descriptions = List<std::string>(json, "descriptions", [](const engine::JsonValue& e) {
        if (!e.IsString()) {
            throw engine::JsonError("a description is not a text");
        }
        return e.AsString();
    });
    return offer;
}

// Empty text and null mean an empty catalogue and are not logged; only text that fails to decode
// is.
std::vector<Offer> OfferJson::DecodeOffers(std::string_view text) {
    try {
        const engine::JsonValue json = Parse(text);
        if (json.IsNull()) {
            return {};
        }
        if (!json.IsArray()) {
            throw engine::JsonError("not a list");
        }
        std::vector<Offer> out;
        for (const auto& element : json.AsArray()) {
            // One bad offer throws out of the loop, and the offers decoded before it are lost with
            // `out`.
            out.push_back(DecodeOffer(element));
        }
        return out;
    } catch (const std::exception& error) {
        engine::Log::Error("Offers: remote \"offer\" does not decode ({0}); the catalogue is empty",
                           error.what());
        return {};
    }
}

// Follows the same rule as DecodeOffers: a single bad tab or offer id leaves the shop with no tabs
// at all.
std::vector<ShopOffer> OfferJson::DecodeShopOffers(std::string_view text) {
    try {
        const engine::JsonValue json = Parse(text);
        if (json.IsNull()) {
            return {};
        }
        if (!json.IsArray()) {
            throw engine::JsonError("not a list");
        }
        std::vector<ShopOffer> out;
        for (const auto& element : json.AsArray()) {
            if (!element.IsObject()) {
                throw engine::JsonError("a shop tab is not a record");
            }
            ShopOffer tab;
            tab.featureType = Enum<FeatureType>(element, "FeatureType");
            tab.offersIds = List<std::string>(element, "OffersIds", [](const engine::JsonValue& e) {
                                if (!e.IsString()) {
                                    throw engine::JsonError("an offer id is not a text");
                                }
                                // A tab without ids is kept, with an empty list.
                                return e.AsString();
                            }).value_or(std::vector<std::string>{});
            out.push_back(std::move(tab));
        }
        return out;
    } catch (const std::exception& error) {
        engine::Log::Error("Offers: remote \"shopOffers\" does not decode ({0}); the shop has no tabs",
                           error.what());
        return {};
    }
}

// Writes a form that DecodeOffer reads back to the same offer: enums go out as numbers, which the
// decoder accepts as well as names.
engine::JsonValue OfferJson::ToJson(const Offer& offer) {
    engine::JsonValue json = engine::JsonValue::MakeObject();
    json["id"] = offer.id;
    json["productId"] = offer.productId;
    json["type"] = static_cast<int>(offer.type);
    if (offer.features) {
        engine::JsonValue features = engine::JsonValue::MakeArray();
        for (const Feature& feature : *offer.features) {
            engine::JsonValue f = engine::JsonValue::MakeObject();
            f["type"] = static_cast<int>(feature.type);
            // Written as a JSON string even when the text is itself a list or record. On reading,
            // SetValue takes the string as it is, so the stored text does not change.
            f["Value"] = feature.Value();
            f["isRestorable"] = feature.isRestorable;
            f["restorationType"] = static_cast<int>(feature.restorationType);
            features.AsArray().push_back(std::move(f));
        }
        json["features"] = std::move(features);
    } else {
        // Null and not an empty array, so that a missing list is still missing after a round trip.
        json["features"] = nullptr;
    }
    if (offer.descriptions) {
        engine::JsonValue descriptions = engine::JsonValue::MakeArray();
        for (const std::string& text : *offer.descriptions) {
            descriptions.AsArray().push_back(text);
        }
        json["descriptions"] = std::move(descriptions);
    } else {
        json["descriptions"] = nullptr;
    }
    return json;
}

// The amount may be 5, 5.0 or the text "5". An absent or null amount keeps the default of
// CurrencyData, and anything else throws, so callers need their own handler.
CurrencyData OfferJson::DecodeCurrencyData(std::string_view valueText) {
    const engine::JsonValue json = Parse(valueText);
    CurrencyData data;
    if (const engine::JsonValue* amount = Member(json, "Amount"); amount && !amount->IsNull()) {
        // A quoted amount is parsed as JSON once more and then held to the same integer rule: "5"
        // passes, "5.5" throws.
        const std::int64_t value = amount->IsString()
                                       ? Integer(engine::JsonValue::Parse(amount->AsString()), "Amount")
                                       : Integer(*amount, "Amount");
        if (value < INT32_MIN || value > INT32_MAX) {
            throw engine::JsonError("\"Amount\" is out of range");
        }
        data.Amount = static_cast<int>(value);
    }
    return data;
}

// A value that is valid JSON but not a record gives an empty Id; an Id that is present but not a
// text still throws.
ByDaysApplierData OfferJson::DecodeByDaysApplierData(std::string_view valueText) {
    const engine::JsonValue json = Parse(valueText);
    return ByDaysApplierData{json.IsObject() ? Text(json, "Id") : std::string()};
}

}  // namespace game::OffersSystem
