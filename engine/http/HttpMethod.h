#pragma once

namespace engine {

enum class HttpMethod { GET, POST };

const char* HttpMethodName(HttpMethod method);

}  // namespace engine
