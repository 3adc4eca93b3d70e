#pragma once
#include <string>

namespace Module1 {
// Writes text unchanged as one line to the system log.
void MLog(const std::string& text);
}  // namespace Module1
