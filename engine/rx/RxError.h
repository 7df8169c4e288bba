#pragma once

#include <exception>

namespace engine::rx_detail {

// Logs an exception thrown by an observer (or an operator's function) with its origin; the stream goes on.
void ReportObserverError(const char* origin, std::exception_ptr error) noexcept;

}  // namespace engine::rx_detail
