#pragma once

namespace game::Core::Services::Saving {

// A save package's handle: every holder of the same key shares it; changes to Item are written at the
// next focus loss.
template <class T>
class ISaveContainer {
public:
    virtual ~ISaveContainer() = default;
    virtual T& Item() = 0;
    virtual const T& Item() const = 0;
    virtual void SetItem(T value) = 0;
};

}  // namespace game::Core::Services::Saving
