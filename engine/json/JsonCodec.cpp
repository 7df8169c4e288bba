/*
 * Detects text holding only JSON whitespace, for which DecodeInto returns without parsing.
 */
#include "engine/json/JsonCodec.h"

namespace engine {

bool JsonCodec::IsBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            return false;
        }
    }
    // Empty text also ends here.
    return true;
}

}  // namespace engine
