#pragma once

#include "game/Care/Properties/InitialPropertyData.h"
#include "game/Care/Properties/PropertyDrainDurationData.h"

namespace game::Properties {

// The remote needs configuration read at start-up.
struct PropertyConfigParsedResult {
    Properties::PropertyDrainDurationData PropertyDrainDurationData;
    Properties::InitialPropertyData InitialPropertyData;
    bool isAutoSleepOnExit = false;
};

}  // namespace game::Properties
