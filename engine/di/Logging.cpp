/*
 * Forwards exceptions being handled, together with their origin, and plain warnings to the
 * engine's log.
 */
#include "engine/di/Logging.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine::di_detail {

void LogCurrentException(const std::string& origin) {
    Log::Exception(std::current_exception(), origin);
}

void LogWarning(const std::string& text) {
    Log::Warning(text);
}

}  // namespace engine::di_detail
