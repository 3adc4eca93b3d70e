// The update start-up of the application object: App::InitUpdate and the update menu item,
// against bundles with, without and with broken update modules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTest>

#include "app/App.h"
#include "framework/Runtime.h"
#include "kit/Updater.h"
#include "update/FixtureBundle.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Lines = std::vector<std::string>;

namespace {

// The five progress lines InitUpdate logs when every step runs; tests compare the recorded log
// with this list or with a prefix of it.
const Lines kAllSteps = {"App.InitUpdate 1", "App.InitUpdate 2", "App.InitUpdate 3", "App.InitUpdate 4",
                         "App.InitUpdate 5"};

// Lets the system pick a free loopback port, reads its number, then closes the probe when it goes
// out of scope, so nothing listens on that port afterwards.
std::string UnusedLoopbackPort() {
  QTcpServer probe;
  EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
  return std::to_string(probe.serverPort());
}

// Fixture shared by the test suites below. StartApp sets up the application for a bundle, and
// TearDown resets the runtime so no registered application carries over to the next test.
class InitUpdateTest : public ::testing::Test {
protected:
  // Registers a new application object for the bundle, as the start-up does.
  std::shared_ptr<App> StartApp(const FixtureBundle& bundle) {
    // The bundle becomes the running bundle before the application object is built and registered.
    bundle.UseAsRunningBundle();
    auto app = std::make_shared<App>();
    Runtime::RegisterApplication(app);
    return app;
  }
  void TearDown() override { Runtime::ResetForTesting(); }
};

// InitUpdate must return with all five steps logged while the check is still running. Once the
// check ends, exactly one more log line appears, and no dialog is shown.
TEST_F(InitUpdateTest, LoadedModuleStartsABackgroundCheckThatShowsNothingOnFailure) {
  // Nobody listens on the feed's port, so the background check fails; it only logs that.
  FixtureBundle bundle(FixtureBundle::Info("1.0.0", "https://127.0.0.1:" + UnusedLoopbackPort() + "/appcast.xml"));
  bundle.InstallModule(UPDATE_MODULE);
  UserRecorder user;
  auto app = StartApp(bundle);

  app->InitUpdate();
  EXPECT_EQ(user.log, kAllSteps);
  ASSERT_TRUE(app->Updater());
  EXPECT_TRUE(app->Updater()->CheckInProgress()) << "InitUpdate must not wait for the check";

  // Processes events until the check ends, for up to 30000 ms. ASSERT stops the test on timeout so
  // the checks on the log that follow never run against an unfinished check.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app->Updater()->CheckInProgress(); }, 30000));
  EXPECT_TRUE(user.dialogs.empty());
  ASSERT_EQ(user.log.size(), kAllSteps.size() + 1);
  EXPECT_THAT(user.log.back(), StartsWith("Update check failed: Netzwerkfehler"));
}

// A bundle whose update module cannot be used. prepare shapes the bundle, and loadError must
// appear somewhere inside the load error text.
struct UnusableModule {
  const char* name;
  void (*prepare)(FixtureBundle&);
  const char* loadError;  // part of SUUpdaterQRV::LoadError()
};

// Makes gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const UnusableModule& c, std::ostream* os) { *os << c.name; }

class UnusableModuleTest : public InitUpdateTest, public ::testing::WithParamInterface<UnusableModule> {};

// Steps 2 to 4 are skipped and replaced by the load failure line, and no updater is stored. The
// menu action still returns true but adds no log line and no dialog.
TEST_P(UnusableModuleTest, StartUpGoesOnWithoutUpdaterAndMenuItemDoesNothing) {
  FixtureBundle bundle(FixtureBundle::Info("1.0.0", "https://127.0.0.1:1/appcast.xml"));
  GetParam().prepare(bundle);
  UserRecorder user;
  auto app = StartApp(bundle);

  app->InitUpdate();
  EXPECT_THAT(user.log, ElementsAre("App.InitUpdate 1", "Failed to load Sparkle framework", "App.InitUpdate 5"));
  EXPECT_THAT(SUUpdaterQRV::LoadError(), HasSubstr(GetParam().loadError));
  EXPECT_FALSE(app->Updater());
  EXPECT_TRUE(user.dialogs.empty());

  EXPECT_TRUE(app->AboutUpdate_Action());
  // Still only the three start-up lines.
  EXPECT_EQ(user.log.size(), 3u);
  EXPECT_TRUE(user.dialogs.empty());
}

// Six bundle shapes; the last lambda names each instantiated test after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Bundles, UnusableModuleTest,
    ::testing::Values(
        UnusableModule{"NoModuleFolder", [](FixtureBundle&) {}, "no such folder"},
        UnusableModule{"ModuleFolderIsAFile", [](FixtureBundle& b) { FixtureBundle::Write(b.ModuleFolder(), "x"); },
                       "no such folder"},
        UnusableModule{"EmptyModuleFolder",
                       [](FixtureBundle& b) { std::filesystem::create_directories(b.ModuleFolder()); },
                       "no such file"},
        UnusableModule{"NotALibrary",
                       [](FixtureBundle& b) {
                         std::filesystem::create_directories(b.ModuleFolder());
                         // Fills the expected module file with 4096 'x' bytes, so the file is
                         // present but cannot be loaded; the error text must contain the file's
                         // name.
                         FixtureBundle::Write(b.ModuleFolder() + "/" CALVENOR_UPDATE_MODULE_FILE,
                                              std::string(4096, 'x'));
                       },
                       CALVENOR_UPDATE_MODULE_FILE},
        UnusableModule{"NoEntry", [](FixtureBundle& b) { b.InstallModule(FIXTURE_NO_ENTRY); }, "no entry"},
        UnusableModule{"OtherInterfaceVersion", [](FixtureBundle& b) { b.InstallModule(FIXTURE_OTHER_INTERFACE); },
                       "interface version 2, expected 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A module that loads but fails inside one kit call. lines is the log up to the failure, message
// is the single dialog's text, and updaterKept says whether an updater object remains stored.
struct NativeFailure {
  const char* name;
  const char* module;
  Lines lines;
  const char* message;
  bool updaterKept;
};

void PrintTo(const NativeFailure& c, std::ostream* os) { *os << c.name; }

class NativeFailureTest : public InitUpdateTest, public ::testing::WithParamInterface<NativeFailure> {};

TEST_P(NativeFailureTest, ShowsTheMessageOnceAndSkipsTheRest) {
  FixtureBundle bundle(FixtureBundle::Info("1.0.0", "https://127.0.0.1:1/appcast.xml"));
  bundle.InstallModule(GetParam().module);
  UserRecorder user;
  auto app = StartApp(bundle);

  app->InitUpdate();
  EXPECT_EQ(user.log, GetParam().lines);
  ASSERT_EQ(user.dialogs.size(), 1u);
  EXPECT_EQ(user.dialogs[0].Message, GetParam().message);
  EXPECT_EQ(bool(app->Updater()), GetParam().updaterKept);
}

// Each later failure point logs one more step. Only the background-check failure keeps the
// updater, because the updater was already created when that call failed.
INSTANTIATE_TEST_SUITE_P(
    KitCalls, NativeFailureTest,
    ::testing::Values(
        NativeFailure{"InLoadFramework", FIXTURE_ENTRY_FAILS, {"App.InitUpdate 1"}, "fixture: entry failed", false},
        NativeFailure{"InConstructor", FIXTURE_CREATE_FAILS, {"App.InitUpdate 1", "App.InitUpdate 2"},
                      "fixture: no updater", false},
        NativeFailure{"InBackgroundCheck", FIXTURE_BACKGROUND_FAILS,
                      {"App.InitUpdate 1", "App.InitUpdate 2", "App.InitUpdate 3"},
                      "fixture: background check refused", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The handler looks the application up through App::Get, so the command reaches the registered
// object. Both clicks name the same updater number, so no new updater is made per click.
TEST_F(InitUpdateTest, MenuItemChecksOnTheSameUpdaterEachTime) {
  FixtureBundle bundle(FixtureBundle::Info("1.0.0", "https://127.0.0.1:1/appcast.xml"));
  bundle.InstallModule(FIXTURE_BACKGROUND_FAILS);
  UserRecorder user;
  auto app = StartApp(bundle);
  app->AddMenuHandler("AboutUpdate", [] { return App::Get()->AboutUpdate_Action(); });
  app->InitUpdate();
  ASSERT_TRUE(app->Updater());
  // Drops the start-up lines so that only the menu commands' lines are compared.
  user.log.clear();

  EXPECT_TRUE(app->HandleMenuCommand("AboutUpdate"));
  EXPECT_TRUE(app->HandleMenuCommand("AboutUpdate"));
  EXPECT_THAT(user.log, ElementsAre("fixture interactive check on updater 1", "fixture interactive check on updater 1"));
  // The one dialog comes from the background check that failed during InitUpdate.
  EXPECT_EQ(user.dialogs.size(), 1u) << "only the start-up's message box";
}

TEST_F(InitUpdateTest, NilFolderOnTheWayIsLoggedOnly) {
  // Runs once with an absolute executable path and once with a relative one.
  for (const char* executable : {"/Calvenor", "Calvenor"}) {
    SCOPED_TRACE(executable);
    FixtureBundle bundle("");
    UserRecorder user;
    auto app = StartApp(bundle);
    Bundle::SetExecutablePathForTesting(executable);

    app->InitUpdate();
    // The exception is only logged: no step line appears, no updater is stored and no dialog is
    // shown.
    EXPECT_THAT(user.log, ElementsAre("NilObjectException in App.InitUpdate"));
    EXPECT_FALSE(app->Updater());
    EXPECT_TRUE(user.dialogs.empty());
  }
}

// An exception raised by a step of the block (here by the log line of step 4.3).
struct StepFailure {
  const char* name;
  void (*raise)();
  Lines lines;
  // Number of dialogs the failure must leave.
  std::size_t dialogs;
  // Whether the exception must leave InitUpdate.
  bool escapes;
};

void PrintTo(const StepFailure& c, std::ostream* os) { *os << c.name; }

class StepFailureTest : public InitUpdateTest, public ::testing::WithParamInterface<StepFailure> {};

TEST_P(StepFailureTest, HandledByTypeAndStopsTheBlock) {
  FixtureBundle bundle(FixtureBundle::Info("1.0.0", "https://127.0.0.1:1/appcast.xml"));
  bundle.InstallModule(UPDATE_MODULE);
  UserRecorder user;
  auto app = StartApp(bundle);
  // Replaces the log sink so that it records each line and raises the case's exception right when
  // step 3 is logged. This happens after the updater has been stored.
  System::SetLogSink([&](const std::string& line) {
    user.log.push_back(line);
    if (line == "App.InitUpdate 3") GetParam().raise();
  });

  // Only the IOException case must propagate; the other two must be caught inside InitUpdate.
  if (GetParam().escapes)
    EXPECT_THROW(app->InitUpdate(), IOException);
  else
    EXPECT_NO_THROW(app->InitUpdate());
  EXPECT_EQ(user.log, GetParam().lines);
  EXPECT_EQ(user.dialogs.size(), GetParam().dialogs);
  ASSERT_TRUE(app->Updater()) << "the updater was stored before the failing step";
  // The throw at step 3 ends the block with no background check left running.
  EXPECT_FALSE(app->Updater()->CheckInProgress());
}

// A native exception shows one dialog, NilObjectException logs its own line with no dialog, and
// IOException adds nothing before escaping.
INSTANTIATE_TEST_SUITE_P(
    Exceptions, StepFailureTest,
    ::testing::Values(
        StepFailure{"Native", [] { throw NSExceptionQRV("step failed"); },
                    {"App.InitUpdate 1", "App.InitUpdate 2", "App.InitUpdate 3"}, 1, false},
        StepFailure{"NilObject", [] { throw NilObjectException("step failed"); },
                    {"App.InitUpdate 1", "App.InitUpdate 2", "App.InitUpdate 3", "NilObjectException in App.InitUpdate"},
                    0, false},
        StepFailure{"Other", [] { throw IOException("step failed"); },
                    {"App.InitUpdate 1", "App.InitUpdate 2", "App.InitUpdate 3"}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Passing a null folder must raise NilObjectException, not crash.
TEST(LoadFramework, NilFolderRaises) { EXPECT_THROW(SUUpdaterQRV::LoadFramework(nullptr), NilObjectException); }

}  // namespace

int main(int argc, char** argv) {
  // The runtime is set up before gtest parses the arguments and runs the tests.
  Runtime::Init(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
