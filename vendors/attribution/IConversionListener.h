#pragma once

#include <string>

namespace vendors::attribution {

// The game's side of the attribution SDK; every call comes on the main thread with JSON text.
class IConversionListener {
public:
    virtual ~IConversionListener() = default;

    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

}  // namespace vendors::attribution
