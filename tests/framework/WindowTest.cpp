/*
 * Tests the Window framework with PlainWindow, a hidden 400 by 300 window holding one TextField
 * and a "Shared" menu handler whose result the test can switch. The cases cover edge locks during
 * resizing, when Implicit creates a window and that FindOpen never does, menu commands passing
 * from window to application, and edit commands reaching the focused text control.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>

#include "common/Recorder.h"
#include "framework/Application.h"
#include "framework/Controls.h"
#include "framework/Menu.h"
#include "framework/Runtime.h"
#include "framework/Window.h"

namespace {
class PlainWindow : public Window {
public:
  PlainWindow() {
    Layout l;
    l.Width = 400;
    l.Height = 300;
    l.Resizeable = false;
    // The window starts hidden; the focus test shows it itself.
    l.Visible = false;
    ApplyLayout(l);
    field = Add<TextField>("field", 10, 10, 100, 20);
  }
  void AddMenuHandlers() override {
    // The handler's return value says whether the window handled the command; false passes it on
    // to the application.
    AddMenuHandler("Shared", [this] {
      log.push_back("window");
      return handles;
    });
  }
  void Event_Open() override { ++opened; }
  void Event_Close() override { ++closed; }
  TextField* field;
  std::vector<std::string> log;
  bool handles = true;
  int opened = 0, closed = 0;
};

// A distinct type, so FindOpen can be checked to match by exact type: an open PlainWindow is not
// found as an OtherWindow.
class OtherWindow : public PlainWindow {};
}  // namespace

// The content grows from 400 by 300 to 500 by 350, by 100 by 50. Locking both sides stretches the
// width from 40 to 140; a right lock alone moves left from 20 to 120; a bottom lock alone moves
// top from 30 to 80.
TEST(WindowTest, EdgeLocksFollowTheContentSize) {
  auto w = Window::New<PlainWindow>();
  struct Case {
    bool l, t, r, b;
    int left, top, width, height;  // after growing by 100 x 50
  } cases[] = {
      {true, true, false, false, 20, 30, 40, 10},  {true, true, true, false, 20, 30, 140, 10},
      {false, false, true, true, 120, 80, 40, 10}, {true, true, true, true, 20, 30, 140, 60},
      {false, false, false, false, 20, 30, 40, 10},
  };
  std::vector<Canvas*> controls;
  for (const auto& c : cases) {
    auto* k = w->Add<Canvas>("c", 20, 30, 40, 10);
    k->LockLeft = c.l;
    k->LockTop = c.t;
    k->LockRight = c.r;
    k->LockBottom = c.b;
    controls.push_back(k);
  }
  w->Resize(500, 350);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(controls[i]->Left(), cases[i].left);
    EXPECT_EQ(controls[i]->Top(), cases[i].top);
    EXPECT_EQ(controls[i]->Width(), cases[i].width);
    EXPECT_EQ(controls[i]->Height(), cases[i].height);
    EXPECT_EQ(controls[i]->Widget()->geometry(), QRect(cases[i].left, cases[i].top, cases[i].width, cases[i].height));
  }
  w->Resize(400, 300);
  // Shrinking back gives the all-locked control its width of 40 again, so the locks keep edge
  // distances in both directions.
  EXPECT_EQ(controls[3]->Width(), 40);
  w->Close();
}

TEST(WindowTest, ImplicitInstanceIsCreatedOnceAndFindNeverCreates) {
  EXPECT_EQ(Window::FindOpen<PlainWindow>(), nullptr);
  auto a = Window::Implicit<PlainWindow>();
  auto b = Window::Implicit<PlainWindow>();
  EXPECT_EQ(a, b);
  // The second Implicit call returns the same window and does not open it again.
  EXPECT_EQ(a->opened, 1);
  EXPECT_EQ(Window::FindOpen<OtherWindow>(), nullptr);
  a->Close();
  EXPECT_EQ(a->closed, 1);
  EXPECT_FALSE(a->IsOpen());
  EXPECT_EQ(Window::FindOpen<PlainWindow>(), nullptr);
  // After Close, FindOpen no longer sees a, so Implicit makes a new window.
  auto c = Window::Implicit<PlainWindow>();
  EXPECT_NE(c, a);
  c->Close();
  Pump(10);
}

TEST(WindowTest, MenuCommandGoesToTheWindowFirstThenTheApplication) {
  auto app = std::make_shared<Application>();
  std::vector<std::string> order;
  app->AddMenuHandler("Shared", [&] {
    order.push_back("app");
    return true;
  });
  Runtime::RegisterApplication(app);
  auto w = Window::New<PlainWindow>();
  // The window's handler returns true, so the application's handler is not called.
  EXPECT_TRUE(DispatchMenuCommand("Shared", w.get()));
  EXPECT_EQ(w->log.size(), 1u);
  EXPECT_TRUE(order.empty());
  w->handles = false;
  EXPECT_TRUE(DispatchMenuCommand("Shared", w.get()));
  EXPECT_EQ(order, std::vector<std::string>{"app"});
  // A command nobody handles returns false.
  EXPECT_FALSE(DispatchMenuCommand("Nobody", w.get()));
  w->Close();
  // Removes the application registered above, so later tests start without it.
  Runtime::ResetForTesting();
}

TEST(WindowTest, EditItemsReachTheFocusedTextControl) {
  auto w = Window::New<PlainWindow>();
  w->Show();
  w->field->SetText("hello");
  w->field->Widget()->setFocus();
  QApplication::setActiveWindow(w->Widget());
  // The edit commands go to the focused control, so the test waits until focus has really moved to
  // the field.
  ASSERT_TRUE(PumpUntil([&] { return QApplication::focusWidget() == w->field->Widget(); }));
  EXPECT_TRUE(DispatchMenuCommand("EditSelectAll", w.get()));
  // Select all followed by clear empties the field.
  EXPECT_TRUE(DispatchMenuCommand("EditClear", w.get()));
  EXPECT_EQ(w->field->Text(), "");
  w->Close();
}
