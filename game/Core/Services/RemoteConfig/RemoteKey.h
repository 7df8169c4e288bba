#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonCodec.h"
#include "packages/services-sdk/Flexor/Parameters/ParameterVariant.h"

namespace game::Core::Services::RemoteConfig {

using ParameterVariant = OrbexSdk::Flexor::Parameters::ParameterVariant;

struct RemoteKeys;

// A remote key as declared once in RemoteKeys: its name, and what it decodes to.
class RemoteKeyBase {
public:
    virtual ~RemoteKeyBase() = default;
    RemoteKeyBase(const RemoteKeyBase&) = delete;
    RemoteKeyBase& operator=(const RemoteKeyBase&) = delete;

    std::string_view Name() const { return _name; }
    // True when the declaration gives the default; otherwise the defaults asset has the key's field.
    bool HasDeclaredDefault() const { return _hasDeclaredDefault; }
    // The served (or defaults asset's) value decoded into the key's type; a value the key refuses reads
    // as the declared default.
    std::shared_ptr<const void> Decode(const ParameterVariant& value) const {
        return Decode(value, ParameterVariant());
    }
    // The same, with `fallback` (the defaults asset's value) read in place of a refused value.
    virtual std::shared_ptr<const void> Decode(const ParameterVariant& value,
                                               const ParameterVariant& fallback) const = 0;

    // Every declared key, in the order of declaration.
    static const std::vector<const RemoteKeyBase*>& All();

protected:
    RemoteKeyBase(std::string_view name, bool hasDeclaredDefault);

    // Why a value cannot be a number (a text that is not one, "NaN" and "Infinity" included; an object or
    // a list), or nothing.
    static std::optional<std::string> NotANumber(const ParameterVariant& value);

private:
    std::string_view _name;
    bool _hasDeclaredDefault;
};

// A remote key of type T. Booleans, numbers and texts convert as ParameterVariant converts them;
// any other type (records, lists) is the value's text decoded as JSON over the default, so members the
// text lacks keep their defaults. A key neither served nor in the defaults asset reads as its declared
// default. A value that does not decode, a NaN or infinite number, or a number outside the range of T
// (a 32-bit key served 2147483648) is refused with a warning: the defaults asset's value is read in its
// place, else the declared default. Only RemoteKeys declares keys.
template <class T>
class RemoteKey final : public RemoteKeyBase {
public:
    using ValueType = T;
    using RemoteKeyBase::Decode;

    std::shared_ptr<const void> Decode(const ParameterVariant& value,
                                       const ParameterVariant& fallback) const override {
        std::string why;
        if (std::optional<T> served = TryConvert(value, why)) {
            return std::make_shared<const T>(std::move(*served));
        }
        std::string ignored;
        std::optional<T> other = fallback.HoldsNothing() ? std::nullopt : TryConvert(fallback, ignored);
        engine::Log::Warning("RemoteConfig: \"{0}\" {1}; {2} is used", Name(), why,
                             other ? "the defaults asset's value" : "its declared default");
        return std::make_shared<const T>(other ? std::move(*other) : _default);
    }

private:
    // The value as T; nothing, with `why`, when it is refused.
    std::optional<T> TryConvert(const ParameterVariant& value, std::string& why) const {
        if (value.HoldsNothing()) {
            return _default;
        }
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (std::optional<std::string> problem = NotANumber(value)) {
                why = std::move(*problem);
                return std::nullopt;
            }
        }
        if constexpr (std::is_same_v<T, bool>) {
            return value.BoolValue();
        } else if constexpr (std::is_integral_v<T>) {
            // LongValue gives 0 beyond 64 bits and for NaN: the double shows those.
            constexpr double LIMIT = 9223372036854775808.0;  // 2^63
            const std::int64_t number = value.LongValue();
            if (!std::in_range<T>(number) || (number == 0 && !(std::fabs(value.DoubleValue()) < LIMIT))) {
                why = "= " + value.StringValue() + " is out of the range of its type";
                return std::nullopt;
            }
            return static_cast<T>(number);
        } else if constexpr (std::is_floating_point_v<T>) {
            const double number = value.DoubleValue();
            if (!std::isfinite(number) ||
                std::fabs(number) > static_cast<double>(std::numeric_limits<T>::max())) {
                why = "= " + value.StringValue() + " is not a finite number of its type";
                return std::nullopt;
            }
            return static_cast<T>(number);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value.StringValue();
        } else {
            T decoded = _default;
            try {
                engine::JsonCodec::DecodeInto(value.StringValue(), decoded,
                                              engine::JsonCodec::Origin::Outside);
            } catch (const std::exception& error) {
                why = std::string("does not decode (") + error.what() + ")";
                return std::nullopt;
            }
            return decoded;
        }
    }

    friend struct RemoteKeys;
    explicit RemoteKey(std::string_view name) : RemoteKeyBase(name, false) {}
    RemoteKey(std::string_view name, T fallback) : RemoteKeyBase(name, true), _default(std::move(fallback)) {}

    T _default{};
};

}  // namespace game::Core::Services::RemoteConfig
