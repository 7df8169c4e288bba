/*
 * Adds writing to the observable value, so code that only reads can take IReactiveProperty.
 */
#pragma once

#include "game/Utils/ReactiveProperty/IReactiveProperty.h"

namespace game::Utils::ReactiveProperty {

template <class T>
class ISettableReactiveProperty : public IReactiveProperty<T> {
public:
    virtual void Set(T newValue) = 0;
};

}  // namespace game::Utils::ReactiveProperty
