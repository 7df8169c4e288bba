#pragma once

#include <functional>
#include <utility>

#include "packages/navigation/Utils/DataBinder/IDataBinder.h"

namespace game::Navigation::Utils {

// Pairs a getter with a setter and a change test. Made: reads the value once and shows it. Each poll
// reads the value once, shows it when the comparator (previous, current) says so, and keeps it as
// the previous value.
template <class T>
class DataBinder final : public IDataBinder {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<T(T)>;
    using Comparator = std::function<bool(const T& previous, const T& current)>;

    DataBinder(Getter getter, Setter setter, Comparator comparator)
        : _getter(std::move(getter)), _setter(std::move(setter)), _comparator(std::move(comparator)) {
        _prevValue = _getter();
        _setter(_prevValue);
    }

    void UpdateBindingData() override {
        T current = _getter();
        if (_comparator(_prevValue, current)) {
            _setter(current);
        }
        _prevValue = std::move(current);
    }

private:
    T _prevValue{};
    Getter _getter;
    Setter _setter;
    Comparator _comparator;
};

}  // namespace game::Navigation::Utils
