/*
 * Each service checks its test override first (log sink, URL hook, forced Option state) and falls
 * back to the system: syslog, QDesktopServices or Qt's live modifier query.
 */
#include "framework/System.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include <syslog.h>

namespace {
System::LogSink gSink;
ShowURLHook gShowURL;
// -1 means ask the system; 0 or 1 forces the answer.
int gOptionKey = -1;
}  // namespace

namespace System {
void DebugLog(const std::string& text) {
  if (gSink) {
    gSink(text);
    return;
  }
  static bool opened = false;
  // The log is opened lazily once, on the first message sent without a sink.
  if (!opened) {
    openlog("Calvenor", LOG_PID, LOG_USER);
    opened = true;
  }
  syslog(LOG_NOTICE, "%s", text.c_str());
}
void SetLogSink(LogSink sink) { gSink = std::move(sink); }
}  // namespace System

void ShowURL(const std::string& url) {
  if (gShowURL) {
    gShowURL(url);
    return;
  }
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}
void SetShowURLHookForTesting(ShowURLHook hook) { gShowURL = std::move(hook); }

namespace Keyboard {
bool AsyncOptionKey() {
  if (gOptionKey >= 0) return gOptionKey == 1;
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}
void SetOptionKeyForTesting(int state) { gOptionKey = state; }
}  // namespace Keyboard
