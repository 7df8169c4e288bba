#pragma once

#include <string>

namespace vendors::ads {

// Handed to the SDK's initialised event.
struct SdkConfiguration {
    bool IsSuccessfullyInitialized = false;
    std::string CountryCode;
};

}  // namespace vendors::ads
