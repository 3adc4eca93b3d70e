/*
 * Tests how the runtime routes escaping exceptions, plus Timer, RuntimeException, MemoryBlock and
 * FolderItem. AppFixture registers a RecordingApp and replaces the fatal handler with one that
 * records its message, so a case that would end the program becomes an entry in fatal. TearDown
 * removes the handler and resets the runtime, so later tests start without an application.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include "common/Recorder.h"
#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "framework/FolderItem.h"
#include "framework/MemoryBlock.h"
#include "framework/Runtime.h"
#include "framework/Timer.h"

namespace {
class RecordingApp : public Application {
public:
  // Records "class: message" for each exception; rethrow makes the handler itself throw, and the
  // return value tells Guard whether the exception was handled.
  bool Event_UnhandledException(RuntimeException& e) override {
    seen.push_back(e.FullClassName() + ": " + e.Message());
    if (rethrow) throw InvalidArgumentException("again");
    return handle;
  }
  std::vector<std::string> seen;
  bool handle = true;
  bool rethrow = false;
};

struct AppFixture : ::testing::Test {
  void SetUp() override {
    app = std::make_shared<RecordingApp>();
    Runtime::RegisterApplication(app);
    Runtime::SetFatalHandlerForTesting([this](const std::string& m) { fatal.push_back(m); });
  }
  void TearDown() override {
    Runtime::SetFatalHandlerForTesting(nullptr);
    Runtime::ResetForTesting();
  }
  std::shared_ptr<RecordingApp> app;
  std::vector<std::string> fatal;
};
}  // namespace

TEST_F(AppFixture, GuardHandsEscapingExceptionsToTheApplication) {
  Guard::Run([] { throw NilObjectException("no window"); });
  // A standard library exception reaches the application as a NativeException whose message is
  // what() returned.
  Guard::Run([] { throw std::runtime_error("native"); });
  ASSERT_EQ(app->seen.size(), 2u);
  EXPECT_EQ(app->seen[0], "NilObjectException: no window");
  EXPECT_EQ(app->seen[1], "NativeException: native");
  EXPECT_TRUE(fatal.empty());
  // When the function throws, RunBool returns the value passed as its second argument, true here.
  EXPECT_TRUE(Guard::RunBool([]() -> bool { throw IOException("x"); }, true));
}

TEST_F(AppFixture, UnhandledOrRethrownExceptionEndsTheProgram) {
  app->handle = false;
  Guard::Run([] { throw IOException("disk gone"); });
  ASSERT_EQ(fatal.size(), 1u);
  EXPECT_NE(fatal[0].find("IOException: disk gone"), std::string::npos);
  app->handle = true;
  app->rethrow = true;
  // The handler returns true but throws first, so the fatal message names the handler's own
  // exception, not the original "first".
  Guard::Run([] { throw IOException("first"); });
  ASSERT_EQ(fatal.size(), 2u);
  EXPECT_NE(fatal[1].find("InvalidArgumentException: again"), std::string::npos);
}

TEST_F(AppFixture, TimerExceptionIsHandledAndTheTimerRunsOn) {
  Timer t;
  int fired = 0;
  t.OnAction = [&] {
    ++fired;
    throw OutOfBoundsException("tick");
  };
  t.SetPeriod(5);
  t.SetMode(2);
  // The first tick threw, yet the timer fired a second time, so a throwing handler does not stop
  // it.
  ASSERT_TRUE(PumpUntil([&] { return fired >= 2; }));
  t.SetMode(0);
  EXPECT_GE(app->seen.size(), 2u);
  EXPECT_EQ(app->seen[0], "OutOfBoundsException: tick");
}

TEST(RuntimeDeathTest, EscapeWithoutApplicationEndsWithMessageAndCodeOne) {
  Runtime::ResetForTesting();
  // With no application registered, Guard has nobody to ask and the process exits with code 1 and
  // this message; the death test runs it in a child process.
  EXPECT_EXIT(Guard::Run([] { throw NilObjectException("early"); }), ::testing::ExitedWithCode(1),
              "unhandled exception NilObjectException: early");
}

TEST(RuntimeException, CarriesClassNameNumberAndStack) {
  try {
    throw OutOfBoundsException("index 7", 42);
  } catch (const RuntimeException& e) {
    EXPECT_EQ(e.FullClassName(), "OutOfBoundsException");
    EXPECT_EQ(e.ErrorNumber(), 42);
    EXPECT_FALSE(e.Stack().empty());
  }
}

TEST(MemoryBlockTest, ByteOrderAndBounds) {
  MemoryBlock b(4);
  b.SetInt32Value(0, 0x10B282DC);
  // LittleEndian is the default, so the lowest byte 0xDC lands at offset 0.
  EXPECT_EQ(b.Byte(0), 0xDC);
  b.LittleEndian = false;
  // Read big-endian, the stored bytes DC 82 B2 10 give 0xDC82B210.
  EXPECT_EQ(b.UInt32Value(0), 0xDC82B210u);
  // Any read that would run past the 4 bytes throws: offset 1 plus 4 bytes, 8 bytes from 0, and an
  // offset so large that adding the width would wrap.
  EXPECT_THROW(b.Int32Value(1), OutOfBoundsException);
  EXPECT_THROW(b.Int64Value(0), OutOfBoundsException);
  EXPECT_THROW(b.Int32Value(static_cast<std::size_t>(-2)), OutOfBoundsException);
}

TEST(FolderItemTest, NavigationAndStreams) {
  QTemporaryDir dir;
  auto root = FolderItem::FromPath(dir.path().toStdString());
  EXPECT_EQ(FolderItem::FromPath("/")->Parent(), nullptr);
  // Child takes one name only: paths with a slash, an empty name and ".." give null.
  EXPECT_EQ(root->Child("a/b"), nullptr);
  EXPECT_EQ(root->Child(""), nullptr);
  EXPECT_EQ(root->Child(".."), nullptr);
  auto f = root->Child("lines.txt");
  EXPECT_EQ(f->OpenAsTextFile(), nullptr);
  {
    std::ofstream(f->NativePath(), std::ios::binary) << "one\r\ntwo\rthree\nfour";
  }
  auto in = f->OpenAsTextFile();
  ASSERT_NE(in, nullptr);
  std::vector<std::string> lines;
  while (!in->IsEOF()) lines.push_back(in->ReadLine());
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_EQ(f->Parent()->NativePath(), root->NativePath());
  EXPECT_EQ(root->Count(), 1);
  // Item is 1-based; index 2 of a one-item folder gives null, as does opening a folder as text.
  EXPECT_EQ(root->Item(1)->Name(), "lines.txt");
  EXPECT_EQ(root->Item(2), nullptr);
  EXPECT_EQ(root->OpenAsTextFile(), nullptr);
}
