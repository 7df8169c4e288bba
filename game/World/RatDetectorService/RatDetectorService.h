/*
 * Holds a single flag, false until set; the last SetActiveRat call wins, as rats are not counted.
 */
#pragma once

#include "game/World/RatDetectorService/IRatDetectorService.h"

namespace game::RatDetectorService {

class RatDetectorService final : public IRatDetectorService {
public:
    void SetActiveRat(bool active) override { _hasActiveRat = active; }
    bool HasActiveRat() const override { return _hasActiveRat; }

private:
    bool _hasActiveRat = false;
};

}  // namespace game::RatDetectorService
