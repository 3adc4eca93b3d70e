/*
 * Implements the application object. Menu commands go through a name-to-handler table, and
 * quitting and the current instance are handed to Runtime. The version fields are read from
 * Info.json in the bundle's Contents folder.
 */
#include "framework/Application.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "framework/Bundle.h"
#include "framework/FolderItem.h"
#include "framework/Menu.h"
#include "framework/Runtime.h"

bool MenuHandlers::Run(const std::string& itemName) const {
  auto it = handlers_.find(itemName);
  // An unregistered name returns false, so the command counts as not handled.
  if (it == handlers_.end()) return false;
  auto handler = it->second;  // the handler may replace the table while it runs
  return Guard::RunBool(handler, true);
}

Application::Application() = default;
Application::~Application() = default;

Application* Application::Instance() { return Runtime::CurrentApplication().get(); }

// By default no exception is marked handled.
bool Application::Event_UnhandledException(RuntimeException&) { return false; }

void Application::AddMenuHandler(const std::string& itemName, MenuHandlers::Handler handler) {
  menuHandlers_.Add(itemName, std::move(handler));
}

bool Application::HandleMenuCommand(const std::string& itemName) { return menuHandlers_.Run(itemName); }

void Application::Quit(int exitCode) { Runtime::Quit(exitCode); }

void Quit(int exitCode) { Runtime::Quit(exitCode); }

std::shared_ptr<FolderItem> Application::ExecutableFile() const {
  auto path = Bundle::ExecutablePath();
  // An unknown executable path gives null rather than a FolderItem for an empty path.
  if (path.empty()) return nullptr;
  return FolderItem::FromPath(path);
}

void Application::LoadBundleInfo() {
  QFile f(QString::fromStdString(Bundle::ContentsFolder() + "/Info.json"));
  // A missing, unreadable or non-object file leaves every field as it was. Once an object parses,
  // every field is overwritten: absent keys give 0 or an empty string, and 3 for StageCode. At
  // most 1 MiB is read, so a longer file fails to parse.
  if (!f.open(QIODevice::ReadOnly)) return;
  auto doc = QJsonDocument::fromJson(f.read(1 << 20));
  if (!doc.isObject()) return;
  auto o = doc.object();
  MajorVersion = o.value("MajorVersion").toInt();
  MinorVersion = o.value("MinorVersion").toInt();
  BugVersion = o.value("BugVersion").toInt();
  StageCode = o.value("StageCode").toInt(3);
  NonReleaseVersion = o.value("NonReleaseVersion").toInt();
  ShortVersion = o.value("ShortVersion").toString().toStdString();
  LongVersion = o.value("LongVersion").toString().toStdString();
  PackageInfo = o.value("PackageInfo").toString().toStdString();
}
