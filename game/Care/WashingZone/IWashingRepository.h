#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "game/Care/WashingZone/WashingModel.h"

namespace game::WashingZone {

// The player's soap stock.
class IWashingRepository {
public:
    virtual ~IWashingRepository() = default;
    // Raised after every change of the stock.
    virtual engine::Event<>& OnModelChange() = 0;
    // The live list of stock items (shared, not a copy).
    virtual std::vector<WashingModelItem>& GetModelItems() = 0;
    // Adds to the kind's first item, or appends an item for a kind the stock lacks.
    virtual void AddSoap(SoapType soapType, std::int32_t amount) = 0;
    // Takes soaps out of the stock; false, with nothing changed, when the kind has fewer.
    virtual bool GetSoap(SoapType soapType, std::int32_t amount) = 0;
};

}  // namespace game::WashingZone
