#pragma once

namespace game::InteractableObjectsBase {

// A component that keeps something of its object when the object is destroyed (its saved pose) and is
// told when the destruction is controlled: the object is used up or taken away, and what was kept goes.
class IControlDestroy {
public:
    virtual ~IControlDestroy() = default;
    virtual void SetControlDestroy(bool value) = 0;
};

}  // namespace game::InteractableObjectsBase
