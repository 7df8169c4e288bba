/*
 * Parses the stored body anew on each call; unparsable text becomes null without an exception.
 */
#include "tools/services-server/StoredRequest.h"

namespace tools {

nlohmann::ordered_json StoredRequest::Json() const {
    auto parsed = nlohmann::ordered_json::parse(Body, nullptr, false);
    return parsed.is_discarded() ? nlohmann::ordered_json() : parsed;
}

}  // namespace tools
