#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game::Cat::PropsInteraction {

// The place finder of a carriable prop. Stand-in until the world's places exist: it only tracks whether
// a search runs; there is no place to outline or to interact with.
class InteractableFinder final : public engine::Component {
    ENGINE_COMPONENT(InteractableFinder)

public:
    void FindInteractable() { _isSearching = true; }
    // Ends the search; safe when nothing was found.
    void StopFindInteractable() { _isSearching = false; }
    bool IsSearching() const { return _isSearching; }

private:
    bool _isSearching = false;
};

}  // namespace game::Cat::PropsInteraction
