#pragma once

#include <string>
#include <string_view>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "game/Data/PropertyType.h"
#include "game/Utils/ReactiveProperty/ReactiveProperty.h"

namespace game::Properties {

// One need of the cat: an observable level, a fraction of [Min, Max] = [0, 1]. Listeners of Level get
// (new, old) only when the stored value changes. Saved as its class name and {"level":{"Value":...}}.
class IProperty {
    ENGINE_TYPE_NAME(IProperty)

public:
    virtual ~IProperty() = default;
    IProperty(const IProperty&) = delete;
    IProperty& operator=(const IProperty&) = delete;

    // "<class name>: <level>".
    virtual std::string ToString() const;
    virtual PropertyType Type() const = 0;
    // Adds `diff` and clamps the result to [Min, Max].
    virtual void UpdateLevelValue(float diff);
    // Stores `value` unclamped.
    virtual void SetLevel(float value);
    // The class's stable name.
    virtual std::string_view ClassName() const noexcept = 0;

    float Min() const noexcept { return _min; }
    float Max() const noexcept { return _max; }
    Utils::ReactiveProperty::IReactiveProperty<float>& Level() noexcept { return level; }
    const Utils::ReactiveProperty::IReactiveProperty<float>& Level() const noexcept { return level; }
    // (level - Min) / (Max - Min).
    float Progress() const noexcept { return (level.Value() - _min) / (_max - _min); }

    virtual void Fields(engine::FieldVisitor& v);

protected:
    explicit IProperty(float initialValue);

    Utils::ReactiveProperty::ReactiveProperty<float> level;

private:
    float _min = 0;
    float _max = 1;
};

}  // namespace game::Properties

// Repeated in every concrete need: its stable name, for saves and logs.
#define GAME_PROPERTY_CLASS(Name)                          \
    ENGINE_TYPE_NAME(Name)                                 \
    std::string_view ClassName() const noexcept override { \
        return #Name;                                      \
    }
