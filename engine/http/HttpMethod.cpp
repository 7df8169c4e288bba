/*
 * Turns an HttpMethod into its verb text, with GET for values outside the enumeration.
 */
#include "engine/http/HttpMethod.h"

namespace engine {

const char* HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::GET:
            return "GET";
        case HttpMethod::POST:
            return "POST";
    }
    return "GET";
}

}  // namespace engine
