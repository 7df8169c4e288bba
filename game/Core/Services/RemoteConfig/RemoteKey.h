#pragma once

#include <memory>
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
    // The served (or defaults asset's) value decoded into the key's type.
    virtual std::shared_ptr<const void> Decode(const ParameterVariant& value) const = 0;

    // Every declared key, in the order of declaration.
    static const std::vector<const RemoteKeyBase*>& All();

protected:
    RemoteKeyBase(std::string_view name, bool hasDeclaredDefault);

private:
    std::string_view _name;
    bool _hasDeclaredDefault;
};

// A remote key of type T. Booleans, numbers and texts convert as ParameterVariant converts them;
// any other type (records, lists) is the value's text decoded as JSON over the default, so members the
// text lacks keep their defaults. A key neither served nor in the defaults asset reads as its declared
// default; a value that does not decode is logged and reads as the default. Only RemoteKeys declares keys.
template <class T>
class RemoteKey final : public RemoteKeyBase {
public:
    using ValueType = T;

    std::shared_ptr<const void> Decode(const ParameterVariant& value) const override {
        return std::make_shared<const T>(Convert(value));
    }

    T Convert(const ParameterVariant& value) const {
        if (value.HoldsNothing()) {
            return _default;
        }
        if constexpr (std::is_same_v<T, bool>) {
            return value.BoolValue();
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<T>(value.LongValue());
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(value.DoubleValue());
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value.StringValue();
        } else {
            T decoded = _default;
            try {
                engine::JsonCodec::DecodeInto(value.StringValue(), decoded);
            } catch (const std::exception& error) {
                engine::Log::Warning("RemoteConfig: \"{0}\" does not decode ({1}); its default is used",
                                     Name(), error.what());
                return _default;
            }
            return decoded;
        }
    }

private:
    friend struct RemoteKeys;
    explicit RemoteKey(std::string_view name) : RemoteKeyBase(name, false) {}
    RemoteKey(std::string_view name, T fallback) : RemoteKeyBase(name, true), _default(std::move(fallback)) {}

    T _default{};
};

}  // namespace game::Core::Services::RemoteConfig
