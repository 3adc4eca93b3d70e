/*
 * Routes the program's trace lines to System::DebugLog.
 */
#include "app/Module1.h"

#include "framework/System.h"

namespace Module1 {
void MLog(const std::string& text) { System::DebugLog(text); }
}  // namespace Module1
