#pragma once

namespace game::InputRelated {

// A scene object that the input view presses, releases and clicks: found among the components of what
// lies under the finger.
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual void PointerDown() = 0;
    virtual void PointerUp() = 0;
    virtual void Click() = 0;
    // Whether a click now would be taken.
    virtual bool ClickAvailable() const = 0;
};

}  // namespace game::InputRelated
