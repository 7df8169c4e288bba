#pragma once

namespace game::CatInteractableObjectsBase {

// A place whose use the cat's needs may refuse (the mattress refuses sleep while a restriction is not met):
// the place finder shows such a place as unusable.
class IRestrictedPlace {
public:
    virtual ~IRestrictedPlace() = default;
    // True when a restriction of the place is not met.
    virtual bool CheckPropertiesRequirements() = 0;
};

}  // namespace game::CatInteractableObjectsBase
