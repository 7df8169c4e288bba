#pragma once

#include <stdexcept>
#include <string>

namespace vendors::analytics {

// A failure reported by the app-analytics SDK.
class AnalyticsError : public std::runtime_error {
public:
    explicit AnalyticsError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vendors::analytics
