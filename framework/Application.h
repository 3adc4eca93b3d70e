#pragma once
// The application object: events Open and UnhandledException, menu handlers, quitting,
// the executable file and the version fields.
#include <memory>
#include <string>

#include "framework/MenuHandlers.h"

class FolderItem;
class MenuBar;
class RuntimeException;

class Application {
public:
  Application();
  virtual ~Application();

  // The registered application object, or null before registration.
  static Application* Instance();

  // Events raised by the framework (through the event guard).
  virtual void Event_Open() {}
  // True: the exception is handled and the program runs on.
  virtual bool Event_UnhandledException(RuntimeException& error);

  std::shared_ptr<::MenuBar> MenuBar;

  // Registers handler for the menu item named itemName (_AddMenuHandler).
  void AddMenuHandler(const std::string& itemName, MenuHandlers::Handler handler);
  bool HandleMenuCommand(const std::string& itemName);

  // Ends the event loop; the process then exits with exitCode.
  void Quit(int exitCode = 0);

  std::shared_ptr<FolderItem> ExecutableFile() const;

  // Version fields, read from the bundle's information file.
  int MajorVersion = 0, MinorVersion = 0, BugVersion = 0, StageCode = 3, NonReleaseVersion = 0;
  std::string ShortVersion, LongVersion, PackageInfo;
  void LoadBundleInfo();

private:
  MenuHandlers menuHandlers_;
};

// Ends the program with exitCode (the framework's Quit).
void Quit(int exitCode = 0);
