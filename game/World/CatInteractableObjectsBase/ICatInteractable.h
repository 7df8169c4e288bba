#pragma once

#include "game/Care/Properties/ActivityType.h"

namespace game::InteractableObjectsBase {
class InteractableOutline;
}

namespace game::CatInteractableObjectsBase {

// A place the cat uses: the place finder looks for it under the dragged cat and calls Interact on release.
class ICatInteractable {
public:
    virtual ~ICatInteractable() = default;
    // What the cat's needs must allow before the place may be used.
    virtual Properties::ActivityType ActivityType() const = 0;
    // Shown while the dragged cat is over the place; may be null.
    virtual InteractableObjectsBase::InteractableOutline* InteractableOutline() const = 0;
    virtual void Interact() = 0;
};

}  // namespace game::CatInteractableObjectsBase
