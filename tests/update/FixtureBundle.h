#pragma once
// A throw-away bundle Calvenor.app/Contents in a temporary folder, with an Info.json and,
// when asked, an update module in Resources/Sparkle.framework.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include "framework/Bundle.h"
#include "framework/FolderItem.h"
#include "framework/MessageDialog.h"
#include "framework/System.h"
#include "kit/UpdateModuleInterface.h"

class FixtureBundle {
public:
  // info: the text of Info.json (nothing is written for an empty text).
  explicit FixtureBundle(const std::string& info) {
    contents_ = dir_.path().toStdString() + "/Calvenor.app/Contents";
    std::filesystem::create_directories(contents_ + "/MacOS");
    std::filesystem::create_directories(contents_ + "/Resources");
    if (!info.empty()) Write(contents_ + "/Info.json", info);
  }
  ~FixtureBundle() { Bundle::SetExecutablePathForTesting(""); }

  static std::string Info(const std::string& shortVersion, const std::string& feedURL) {
    return "{\n  \"BundleName\": \"Calvenor\",\n  \"ShortVersion\": \"" + shortVersion + "\",\n  \"FeedURL\": \"" +
           feedURL + "\"\n}\n";
  }

  const std::string& Contents() const { return contents_; }
  std::string ModuleFolder() const { return contents_ + "/Resources/Sparkle.framework"; }
  std::shared_ptr<FolderItem> ModuleFolderItem() const { return FolderItem::FromPath(ModuleFolder()); }

  // Copies a built module library into the module folder under the name the kit looks for.
  void InstallModule(const std::string& library) {
    std::filesystem::create_directories(ModuleFolder());
    std::filesystem::copy_file(library, ModuleFolder() + "/" CALVENOR_UPDATE_MODULE_FILE,
                               std::filesystem::copy_options::overwrite_existing);
  }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  // The running program now seems to lie in this bundle.
  void UseAsRunningBundle() const { Bundle::SetExecutablePathForTesting(contents_ + "/MacOS/Calvenor"); }

private:
  QTemporaryDir dir_;
  std::string contents_;
};

// Records the message boxes shown and answers each with `answer` (0 action, 1 cancel), the log
// lines written and the addresses opened in the browser, while it lives.
struct UserRecorder {
  struct Dialog {
    std::string Message, Explanation, Action, Cancel;  // Cancel empty when not shown
  };
  std::vector<Dialog> dialogs;
  std::vector<std::string> log, opened;
  int answer = 0;

  UserRecorder() {
    MessageDialog::SetResponderForTesting([this](const MessageDialog& d) {
      dialogs.push_back({d.Message, d.Explanation, d.ActionButton.Caption,
                         d.CancelButton.Visible ? d.CancelButton.Caption : std::string()});
      return answer;
    });
    System::SetLogSink([this](const std::string& line) { log.push_back(line); });
    SetShowURLHookForTesting([this](const std::string& url) { opened.push_back(url); });
  }
  ~UserRecorder() {
    MessageDialog::SetResponderForTesting(nullptr);
    System::SetLogSink(nullptr);
    SetShowURLHookForTesting(nullptr);
  }
};
