#pragma once

namespace game::Navigation::Utils {

// One polled binding of a view to a value it shows.
class IDataBinder {
public:
    virtual ~IDataBinder() = default;
    virtual void UpdateBindingData() = 0;
};

}  // namespace game::Navigation::Utils
