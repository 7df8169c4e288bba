#pragma once

namespace game::RatDetectorService {

// Whether a rat is in the world: set by the rat itself, read by the rat spawn loop.
class IRatDetectorService {
public:
    virtual ~IRatDetectorService() = default;
    virtual void SetActiveRat(bool active) = 0;
    virtual bool HasActiveRat() const = 0;
};

}  // namespace game::RatDetectorService
