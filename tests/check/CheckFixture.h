#pragma once
// A main window on fixture facts, with lights told apart by picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/App.h"
#include "app/Canvases.h"
#include "app/MenuBar1.h"
#include "app/Pictures.h"
#include "check/MainWindow.h"
#include "common/Recorder.h"
#include "framework/MessageDialog.h"
#include "framework/Runtime.h"
#include "kit/SystemInformation.h"

// The test bundle's folder (made by the test main, with pictures of its own).
std::string TestBundleRoot();
// Writes root/etc/os-release with that VERSION_ID ("" writes none) and points Gestalt at it.
void UseOsVersion(const std::string& versionId);

inline std::string LightOf(const AmpelCanvas* light) {
  auto img = light->Image();
  if (!img) return "none";
  if (img == Anzeigebalken_grun()) return "green";
  if (img == Anzeigebalken_gelb()) return "yellow";
  if (img == Anzeigebalken_rot()) return "red";
  return "other";
}

struct CheckFixture : ::testing::Test {
  void SetUp() override {
    facts = std::make_shared<FixtureSystemFacts>();
    facts->cpuSpeed = 2.3e9;
    facts->physicalRAM = 8.0 * 1024 * 1024 * 1024;
    facts->volumeSize = 500e9;
    facts->volumeFree = 123e9;
    facts->model = "MacBookPro14,1";
    SetSystemFactsProvider(facts);
    UseOsVersion("10.13.6");
    auto app = std::make_shared<App>();
    app->MenuBar = MenuBar1::Get();
    Runtime::RegisterApplication(app);
    MessageDialog::SetResponderForTesting([this](const MessageDialog&) {
      ++dialogs;
      return 2;
    });
  }
  void TearDown() override {
    for (auto& w : Window::OpenWindows()) w->Close();
    Pump(5);
    MessageDialog::SetResponderForTesting(nullptr);
    SetShowURLHookForTesting(nullptr);
    Keyboard::SetOptionKeyForTesting(-1);
    SetSystemFactsProvider(nullptr);
    Runtime::ResetForTesting();
  }
  std::shared_ptr<MainWindow> Open() { return MainWindow::Get(); }

  std::shared_ptr<FixtureSystemFacts> facts;
  LogRecorder log;
  int dialogs = 0;
};
