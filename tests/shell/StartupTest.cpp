/*
 * Starts the program the way the app does, EarlyStartup and then Runtime::Initialize(LateStartup),
 * and checks what it leaves behind: log line order, the three shell probes, the menu bar model and
 * its Qt widgets, the ways to quit, and how exceptions are handled. The fixture points the bundle
 * path into a temporary folder and installs fixture system facts. It also answers every message
 * dialog with `answer` and records the dialog's Message in `dialogs`. TearDown closes open windows
 * and pumps events before it clears each hook and resets Runtime, so each test begins from a fresh
 * runtime.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Startup.h"
#include "check/MainWindow.h"
#include "check/Probes.h"
#include "common/Recorder.h"
#include "framework/Bundle.h"
#include "framework/MessageDialog.h"
#include "framework/Runtime.h"
#include "framework/Timer.h"
#include "kit/SystemInformation.h"
#include "reporting/BugReporter.h"

namespace {
// Expected probe commands in launch order; entry i is compared with shells.runs[i] and with the
// i-th shell the App holds.
const std::vector<std::string> kProbeCommands = {"system_profiler SPBluetoothDataType",
                                                 "system_profiler SPStorageDataType",
                                                 "system_profiler SPDisplaysDataType"};

// log.lines and shells.runs are what the tests read back as the lines written and the shell runs
// made.
struct StartupFixture : ::testing::Test {
  void SetUp() override {
    Bundle::SetExecutablePathForTesting(dir.path().toStdString() + "/Calvenor.app/Contents/MacOS/Calvenor");
    SetSystemFactsProvider(std::make_shared<FixtureSystemFacts>());
    // Every dialog shown is appended to `dialogs` and answered with the current `answer`, so a
    // test can count dialogs and steer the BugReporter's choice.
    MessageDialog::SetResponderForTesting([this](const MessageDialog& d) {
      dialogs.push_back(d.Message);
      return answer;
    });
  }
  // Windows are closed and events pumped while the hooks are still installed, so closing cannot
  // reach a dialog or facts provider that has already been cleared.
  void TearDown() override {
    for (auto& w : Window::OpenWindows()) w->Close();
    Pump(10);
    BugReporter::InitHookForTesting = nullptr;
    MessageDialog::SetResponderForTesting(nullptr);
    SetSystemFactsProvider(nullptr);
    Bundle::SetExecutablePathForTesting("");
    Runtime::ResetForTesting();
  }
  // Runtime must be reset before a second StartUp in the same test, as
  // QuitItemAndCloseBoxQuitWithCodeZero does.
  void StartUp() {
    EarlyStartup();
    Runtime::Initialize(LateStartup);
  }
  // Returns the first exact match, or npos; with a repeated line only its earliest position
  // counts.
  std::size_t IndexOf(const std::string& line) const {
    for (std::size_t i = 0; i < log.lines.size(); ++i)
      if (log.lines[i] == line) return i;
    return std::string::npos;
  }
  QTemporaryDir dir;
  LogRecorder log;
  FakeShells shells;
  std::vector<std::string> dialogs;
  int answer = 2;  // "Continue"
};
}  // namespace

// The module folder is absent in the fixture bundle, so the update framework fails to load and the
// logged failure must fall between InitUpdate 1 and 5.
TEST_F(StartupFixture, StartsInOrderWithItsLogLinesAndTheThreeProbes) {
  StartUp();
  auto app = App::Get();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->MenuBar, MenuBar1::Get());
  auto main = Window::FindOpen<MainWindow>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Height(), 508);
  EXPECT_EQ(Window::OpenWindows().size(), 1u);

  std::vector<std::string> expected = {"MainWindow.Open 1", "MainWindow.Open 2", "App.InitUpdate 1",
                                       "Failed to load Sparkle framework", "App.InitUpdate 5"};
  // Each expected line must sit at or after the previous one; for example, positions 0, 1, 4, 6, 7
  // pass, while 0, 4, 1 fails at the third line.
  std::size_t last = 0;
  for (const auto& line : expected) {
    std::size_t at = IndexOf(line);
    ASSERT_NE(at, std::string::npos) << line;
    EXPECT_GE(at, last) << line;
    last = at;
  }
  // Exactly three runs, each through "/bin/sh -c" with mode 1, and each recorded Shell must be the
  // object the App keeps in shBluetooth, shSSD and shGrafik, in that order.
  ASSERT_EQ(shells.runs.size(), 3u);
  std::vector<Shell*> held = {app->shBluetooth.get(), app->shSSD.get(), app->shGrafik.get()};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shells.runs[i].mode, 1);
    EXPECT_EQ(shells.runs[i].program, "/bin/sh");
    EXPECT_EQ(shells.runs[i].args, (std::vector<std::string>{"-c", kProbeCommands[i]}));
    EXPECT_EQ(shells.runs[i].shell, held[i]);
  }
  // With the fixture facts, LMPState is 0 and all three features are off; Updater stays null, yet
  // both menu commands are still handled and show no dialog.
  EXPECT_EQ(app->LMPState, 0);
  EXPECT_FALSE(app->BluetoothLowEnergySupported || app->HandoffSupported || app->InstantHotspotSupported);
  EXPECT_EQ(app->Updater(), nullptr);
  EXPECT_TRUE(app->HandleMenuCommand("AppleAbout"));
  EXPECT_TRUE(app->HandleMenuCommand("AboutUpdate"));
  EXPECT_TRUE(dialogs.empty());
}

// An exception from the BugReporter's init aborts startup before any probe or update step. The
// handler logs a marker line, the class name and the message. Answer 2 keeps the program running.
TEST_F(StartupFixture, FailingBugReporterInitStartsNoProbeAndReachesTheHandler) {
  BugReporter::InitHookForTesting = [] { throw NilObjectException("reserve"); };
  StartUp();
  EXPECT_TRUE(shells.runs.empty());
  EXPECT_EQ(App::Get()->shBluetooth, nullptr);
  std::size_t at = IndexOf("App.UnhandledException");
  ASSERT_NE(at, std::string::npos);
  // Guarantees that both lines after the marker exist before they are indexed.
  ASSERT_GE(log.lines.size(), at + 3);
  EXPECT_EQ(log.lines[at + 1], "NilObjectException");
  EXPECT_EQ(log.lines[at + 2], "reserve");
  EXPECT_EQ(IndexOf("App.InitUpdate 1"), std::string::npos);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0], "The application had an error. Do you want to quit or do you want to continue?");
  EXPECT_FALSE(Runtime::IsQuitting());
}

namespace {
// A shell whose completion callback throws, used to test exceptions raised from shell events.
class ThrowingShell : public Shell {
public:
  void Event_Completed() override { throw OutOfBoundsException("probe"); }
};
}  // namespace

// Exceptions from a timer, a shell callback and a menu handler each add one
// "App.UnhandledException" line and one dialog, and the program keeps running.
TEST_F(StartupFixture, ExceptionsFromTimerShellAndMenuAreReportedAndTheProgramRunsOn) {
  StartUp();
  auto app = App::Get();
  auto count = [&] {
    return std::count(log.lines.begin(), log.lines.end(), std::string("App.UnhandledException"));
  };

  Timer timer;
  timer.OnAction = [] { throw IOException("timer"); };
  timer.SetPeriod(1);
  timer.SetMode(1);
  // Timer and shell exceptions arrive through the event loop, so the test pumps until the count
  // rises.
  ASSERT_TRUE(PumpUntil([&] { return count() == 1; }));

  auto shell = std::make_shared<ThrowingShell>();
  shell->Mode = 1;
  // Finish drives the completion path by hand, which reaches the throwing Event_Completed.
  shell->Execute("true");
  shell->Finish("", 0);
  ASSERT_TRUE(PumpUntil([&] { return count() == 2; }));

  app->AddMenuHandler("Boom", []() -> bool { throw InvalidArgumentException("menu"); });
  // The menu exception is handled during dispatch itself: the count is already 3 without pumping,
  // and dispatch still reports the command as handled.
  EXPECT_TRUE(DispatchMenuCommand("Boom", Window::FindOpen<MainWindow>().get()));
  EXPECT_EQ(count(), 3);
  EXPECT_EQ(dialogs.size(), 3u);
  for (const char* m : {"timer", "probe", "menu"}) EXPECT_NE(IndexOf(m), std::string::npos) << m;

  // Still running: events keep arriving and nothing asked to quit.
  bool later = false;
  // A second timer firing afterwards shows that the event loop still delivers events.
  Timer next;
  next.OnAction = [&] { later = true; };
  next.SetPeriod(1);
  next.SetMode(1);
  EXPECT_TRUE(PumpUntil([&] { return later; }));
  EXPECT_FALSE(Runtime::IsQuitting());
}

// Checks the menu bar model before startup, then how it appears in Qt after StartUp. Rows must be
// listed in the order items appear within their menu.
TEST_F(StartupFixture, MenuBarItemsTextsShortcutsAndOrder) {
  auto bar = MenuBar1::Get();
  EXPECT_EQ(bar, MenuBar1::Get());
  struct Row {
    const char* menu;
    const char* name;
    MenuItem::Kind kind;
    const char* text;
    const char* shortcut;
  };
  const Row rows[] = {
      {"FileMenu", "AppleAbout", MenuItem::Kind::AppleMenu, "Über Calvenor...", ""},
      {"FileMenu", "AboutUpdate", MenuItem::Kind::AppleMenu, "Nach Aktualisierung suchen...", ""},
      {"FileMenu", "FileClose", MenuItem::Kind::Normal, "Schließen", "Cmd+W"},
      {"FileMenu", "FileQuit", MenuItem::Kind::Quit, "E&xit", "Cmd+Q"},
      {"BearbeitenMenu", "EditUndo", MenuItem::Kind::Normal, "Rückgängig", "Cmd+Z"},
      {"BearbeitenMenu", "UntitledSeparator0", MenuItem::Kind::Normal, "-", ""},
      {"BearbeitenMenu", "EditCut", MenuItem::Kind::Normal, "Ausschneiden", "Cmd+X"},
      {"BearbeitenMenu", "EditCopy", MenuItem::Kind::Normal, "Kopieren", "Cmd+C"},
      {"BearbeitenMenu", "EditPaste", MenuItem::Kind::Normal, "Einfügen", "Cmd+V"},
      {"BearbeitenMenu", "EditClear", MenuItem::Kind::Normal, "Löschen", ""},
      {"BearbeitenMenu", "UntitledSeparator1", MenuItem::Kind::Normal, "-", ""},
      {"BearbeitenMenu", "EditSelectAll", MenuItem::Kind::Normal, "Alles auswählen", "Cmd+A"},
  };
  ASSERT_EQ(bar->Count(), 2);
  EXPECT_EQ(bar->Children()[0]->Text, "Ablage");
  EXPECT_EQ(bar->Children()[1]->Text, "Bearbeiten");
  std::map<std::string, int> position;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    auto menu = bar->Child(r.menu);
    ASSERT_NE(menu, nullptr);
    // A menu's first row reads 0, because std::map value-initialises a new entry, and each row
    // advances its own menu's position by one.
    int at = position[r.menu]++;
    ASSERT_LT(at, menu->Count());
    auto item = menu->Children()[at];
    EXPECT_EQ(item->Name, r.name);
    EXPECT_EQ(item->ItemKind(), r.kind);
    EXPECT_EQ(item->Text, r.text);
    EXPECT_EQ(item->KeyboardShortcut, r.shortcut);
    EXPECT_TRUE(item->AutoEnable);
    EXPECT_TRUE(item->Visible);
  }

  // As shown: the application menu first, then "Ablage" and "Bearbeiten".
  StartUp();
  auto main = Window::FindOpen<MainWindow>();
  QMenuBar* qbar = main->MenuBarWidget();
  ASSERT_NE(qbar, nullptr);
  // Qt shows three top-level menus: index 0 is the application menu holding the two AppleMenu
  // items, then "Ablage" and "Bearbeiten".
  auto menus = qbar->actions();
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(menus[1]->text(), "Ablage");
  EXPECT_EQ(menus[2]->text(), "Bearbeiten");
  QStringList appItems;
  for (auto* a : menus[0]->menu()->actions()) appItems << a->text();
  EXPECT_EQ(appItems, (QStringList{"Über Calvenor...", "Nach Aktualisierung suchen..."}));
  QStringList fileItems, shortcuts;
  for (auto* a : menus[1]->menu()->actions()) {
    fileItems << a->text();
    shortcuts << a->shortcut().toString();
  }
  EXPECT_EQ(fileItems, (QStringList{"Schließen", "E&xit"}));
  // The Cmd shortcuts of the model come back from Qt as "Ctrl+" sequence text.
  EXPECT_EQ(shortcuts, (QStringList{"Ctrl+W", "Ctrl+Q"}));
  int separators = 0;
  // Adds each bool as 0 or 1; both separator rows must become real Qt separators.
  for (auto* a : menus[2]->menu()->actions()) separators += a->isSeparator();
  EXPECT_EQ(separators, 2);
}

TEST_F(StartupFixture, CtrlWInTheMainWindowQuitsWithCodeZero) {
  StartUp();
  auto main = Window::FindOpen<MainWindow>();
  main->Show();
  QApplication::setActiveWindow(main->Widget());
  // The window must be active for the key click to act as the shortcut; the quit may take several
  // events, hence the wait of up to 2000 ms.
  QTest::keyClick(main->Widget(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(PumpUntil([] { return Runtime::IsQuitting(); }, 2000));
  EXPECT_EQ(Runtime::ExitRoutine(), 0);
}

TEST_F(StartupFixture, QuitItemAndCloseBoxQuitWithCodeZero) {
  StartUp();
  auto main = Window::FindOpen<MainWindow>();
  // The Quit action is found by its object name, which must equal the item's Name.
  auto* quit = main->MenuBarWidget()->findChild<QAction*>("FileQuit");
  ASSERT_NE(quit, nullptr);
  quit->trigger();
  EXPECT_TRUE(Runtime::IsQuitting());
  EXPECT_EQ(Runtime::ExitRoutine(), 0);

  // Resetting Runtime lets the close-box path start from a program that is not quitting.
  Runtime::ResetForTesting();
  StartUp();
  Window::FindOpen<MainWindow>()->Widget()->close();
  EXPECT_TRUE(Runtime::IsQuitting());
  EXPECT_EQ(Runtime::ExitRoutine(), 0);
}

// Called directly, without StartUp; the fixture answer 2 makes the handler return true. It writes
// the class and the message as the last two log lines and leaves buf null.
TEST_F(StartupFixture, ContinueReturnsTrueAfterLoggingClassAndMessage) {
  IOException e("lost");
  EXPECT_TRUE(BugReporter::UnhandledException(e, ""));
  ASSERT_GE(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[log.lines.size() - 2], "IOException");
  EXPECT_EQ(log.lines.back(), "lost");
  EXPECT_EQ(BugReporter::buf, nullptr);
}

// No fixture here: the responder is installed by hand and answers 0, which makes the handler end
// the process. EXPECT_EXIT runs the call in a child process and expects exit code 1.
TEST(BugReporterDeathTest, QuitEndsTheProcessWithCodeOne) {
  MessageDialog::SetResponderForTesting([](const MessageDialog&) { return 0; });
  IOException e("fatal");
  EXPECT_EXIT(BugReporter::UnhandledException(e, ""), ::testing::ExitedWithCode(1), "");
  MessageDialog::SetResponderForTesting(nullptr);
}
