#pragma once

#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

class Object;

// Originals -> copies of one Instantiate call (objects and components of the copied tree).
class CloneMap {
public:
    // The copy of `original`, or nullptr when it is not part of the copied tree.
    Object* Find(const Object* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? nullptr : it->second;
    }
    // A reference held by an original, remapped: the copy when it points into the copied tree,
    // else unchanged (references to outside objects stay as they are).
    template <class T>
    T* Map(T* original) const {
        if (!original)
            return nullptr;
        if (Object* copy = Find(dynamic_cast<const Object*>(original))) {
            if (T* t = dynamic_cast<T*>(copy))
                return t;
        }
        return original;
    }
    template <class T>
    Ref<T> Map(const Ref<T>& original) const {
        return Ref<T>(Map(original.Get()));
    }

    void Add(const Object* original, Object* copy) { _map[original] = copy; }

private:
    std::unordered_map<const Object*, Object*> _map;
};

}  // namespace engine
