#pragma once

#include <string>

namespace engine::di_detail {

// Logs the exception being handled (call it inside a catch block), naming its origin.
void LogCurrentException(const std::string& origin);

void LogWarning(const std::string& text);

}  // namespace engine::di_detail
