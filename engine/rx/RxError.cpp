/*
 * Logs an observer's exception and swallows anything logging throws, since escaping a noexcept
 * function would terminate.
 */
#include "engine/rx/RxError.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::rx_detail {

void ReportObserverError(const char* origin, std::exception_ptr error) noexcept {
    try {
        Log::Exception(error, std::string("Exception in an rx ") + origin);
    } catch (...) {
    }
}

}  // namespace engine::rx_detail
