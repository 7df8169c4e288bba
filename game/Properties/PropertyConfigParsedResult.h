#pragma once

#include "game/Properties/InitialPropertyData.h"
#include "game/Properties/PropertyDrainDurationData.h"

namespace game::Properties {

// The remote needs configuration read at start-up.
struct PropertyConfigParsedResult {
    Properties::PropertyDrainDurationData PropertyDrainDurationData;
    Properties::InitialPropertyData InitialPropertyData;
    bool isAutoSleepOnExit = false;
};

}  // namespace game::Properties
