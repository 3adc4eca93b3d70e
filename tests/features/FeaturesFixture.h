#pragma once
// Shared set-up of the feature tests: a registered App, fixture facts, captured log lines and
// a bundle whose pictures are small distinct images.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "check/InfoWindow.h"
#include "check/MainWindow.h"
#include "framework/Runtime.h"
#include "framework/System.h"
#include "framework/Window.h"
#include "kit/SystemInformation.h"

namespace features_test {

inline void PumpEvents() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

inline void CloseAllWindows() {
  for (const auto& w : Window::OpenWindows()) w->Close();
  PumpEvents();
}

class FeaturesTest : public ::testing::Test {
protected:
  void SetUp() override {
    log_.clear();
    System::SetLogSink([this](const std::string& line) { log_.push_back(line); });
    facts_ = std::make_shared<FixtureSystemFacts>();
    SetSystemFactsProvider(facts_);
    app_ = std::make_shared<App>();
    app_->MenuBar = MenuBar1::Get();
    Runtime::RegisterApplication(app_);
  }
  void TearDown() override {
    CloseAllWindows();
    Runtime::ResetForTesting();
    app_.reset();
    System::SetLogSink(nullptr);
  }

  // A main window that is built but not opened: its test run has not happened and the
  // probes cannot find it.
  static std::shared_ptr<MainWindow> BuiltWindow() { return std::make_shared<MainWindow>(); }

  std::vector<std::string> log_;
  std::shared_ptr<FixtureSystemFacts> facts_;
  std::shared_ptr<App> app_;
};

}  // namespace features_test
