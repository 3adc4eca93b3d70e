// The explanation window: texts of every topic, reuse, growth to fit, closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>

#include <string>

#include "app/Canvases.h"
#include "check/InfoWindow.h"
#include "framework/Controls.h"
#include "framework/Runtime.h"

namespace {

// Closes open explanation windows one at a time until the lookup finds none, so any number of
// them, including zero, is handled.
void CloseInfoWindows() {
  while (auto w = Window::FindOpen<InfoWindow>()) w->Close();
}

// Each test starts and ends with no explanation window open, because InfoWindow::Get hands back an
// open one if there is one, and its size would carry over from one test to the next.
class InfoWindowTest : public ::testing::Test {
protected:
  void SetUp() override { CloseInfoWindows(); }
  void TearDown() override { CloseInfoWindows(); }
};

// Height the body label needs to show its whole text at its current width.
int LabelNeed(const InfoWindow& w) { return w.Inhalt->LabelWidget()->heightForWidth(w.Inhalt->Width()); }

// One topic: the member that shows it and the headline it must put up.
struct TopicCase {
  void (InfoWindow::*show)();
  const char* headline;
};

// All 24 topics; the test over them calls each one through its pointer to member.
const TopicCase kTopics[] = {
    {&InfoWindow::ShowCPU, "CPU"},
    {&InfoWindow::ShowRAM, "RAM (Arbeitsspeicher)"},
    {&InfoWindow::ShowHD, "Festplatte"},
    {&InfoWindow::ShowOpenCL, "OpenCL GPU"},
    {&InfoWindow::Show64, "64-Bit-Modus"},
    {&InfoWindow::ShowVRAM, "Video-RAM"},
    {&InfoWindow::ShowRosetta, "PPC-Programme suchen"},
    {&InfoWindow::ShowAppStore, "App Store"},
    {&InfoWindow::ShowOS, "macOS Version"},
    {&InfoWindow::ShowModell, "Mac Modell"},
    {&InfoWindow::ShowKEXT, "Extensions suchen"},
    {&InfoWindow::ShowAirdrop, "Airdrop (ab Yosemite)"},
    {&InfoWindow::ShowHandoff, "Handoff (ab Yosemite)"},
    {&InfoWindow::ShowSMS, "SMS (ab Yosemite)"},
    {&InfoWindow::ShowCloud, "iCloud Drive (ab Yosemite)"},
    {&InfoWindow::ShowAnruf, "Anrufe (ab Yosemite)"},
    {&InfoWindow::ShowHotspot, "Instant Hotspot (ab Yosemite)"},
    {&InfoWindow::ShowMetal, "Metal 2 (ab Vevovo)"},
    {&InfoWindow::ShowSiri, "Siri (ab Sierra)"},
    {&InfoWindow::ShowAutoUnlock, "Auto Unlock (ab Sierra)"},
    {&InfoWindow::ShowApplePay, "Apple Pay (ab Sierra)"},
    {&InfoWindow::ShowHEVC, "HEVC/h.265 (ab Vevovo)"},
    {&InfoWindow::ShowExterneGrafik, "Externe Grafikkarten (ab Vevovo)"},
    {&InfoWindow::ShowAPFS, "APFS (ab Vevovo)"},
};

TEST_F(InfoWindowTest, AccessorCreatesOneHiddenWindowWithItsLayout) {
  // Get makes the window on first use without showing it, and returns the same one while it stays
  // open.
  auto w = InfoWindow::Get();
  ASSERT_TRUE(w);
  EXPECT_EQ(w, InfoWindow::Get());
  EXPECT_FALSE(w->Visible());
  EXPECT_EQ(w->Title(), "Doruzo Zizu");
  EXPECT_EQ(w->Width(), 640);
  EXPECT_EQ(w->Height(), 231);

  // Creation order and places.
  const auto& c = w->Controls();
  // Controls() lists the controls in creation order, so the indices check that order as well as
  // the count.
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0]->Name(), "Header");
  EXPECT_EQ(c[1]->Name(), "Hilfe");
  EXPECT_EQ(c[2]->Name(), "Headline");
  EXPECT_EQ(c[3]->Name(), "Inhalt");
  EXPECT_EQ(w->Hilfe->Left(), 20);
  EXPECT_EQ(w->Hilfe->Top(), 100);
  EXPECT_EQ(w->Headline->Left(), 45);
  EXPECT_EQ(w->Headline->Top(), 96);
  EXPECT_EQ(w->Inhalt->Left(), 20);
  EXPECT_EQ(w->Inhalt->Top(), 128);
  EXPECT_EQ(w->Inhalt->Width(), 600);
  EXPECT_EQ(w->Inhalt->Height(), 101);

  // Headline and body share a 13-pixel font and differ only in weight; only the body wraps, which
  // is what lets its needed height grow with the text.
  QFont headFont = w->Headline->LabelWidget()->font();
  QFont bodyFont = w->Inhalt->LabelWidget()->font();
  EXPECT_TRUE(headFont.bold());
  EXPECT_FALSE(bodyFont.bold());
  EXPECT_EQ(headFont.pixelSize(), 13);
  EXPECT_EQ(bodyFont.pixelSize(), 13);
  EXPECT_FALSE(w->Headline->LabelWidget()->wordWrap());
  EXPECT_TRUE(w->Inhalt->LabelWidget()->wordWrap());
  EXPECT_EQ(w->Inhalt->LabelWidget()->palette().color(QPalette::WindowText), QColor(0x4C, 0x4C, 0x4C));

  // The body follows every size change; the banner stays 58 high.
  w->Resize(700, 300);
  // The body is tied to all four edges: 700 − 40 = 660 wide and 300 − 130 = 170 high, the same
  // margins as 600 of 640 and 101 of 231 at the start.
  EXPECT_EQ(w->Inhalt->Width(), 660);
  EXPECT_EQ(w->Inhalt->Height(), 170);
  EXPECT_EQ(w->Header->Width(), 700);
  EXPECT_EQ(w->Header->Height(), 58);
  EXPECT_EQ(w->Hilfe->Left(), 20);
  EXPECT_EQ(w->Headline->Top(), 96);
}

// Every topic on a fresh window: its headline, a well-formed body that the window shows in full.
TEST_F(InfoWindowTest, EveryTopicShowsItsHeadlineAndWholeBody) {
  for (const auto& t : kTopics) {
    SCOPED_TRACE(t.headline);
    // Closing first gives every topic a window at the default 231 height, so growth left by an
    // earlier topic cannot hide a body that would be cut off.
    CloseInfoWindows();
    auto w = InfoWindow::Get();
    ((*w).*t.show)();
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(w->Headline->Text(), t.headline);
    QLabel* head = w->Headline->LabelWidget();
    // The headline does not wrap, so its whole text must fit its width on one line.
    EXPECT_LE(head->fontMetrics().horizontalAdvance(head->text()), w->Headline->Width()) << "headline cut off";

    std::string body = w->Inhalt->Text();
    ASSERT_FALSE(body.empty());
    // "Inhalt" is the body's own name; a body still holding that text would mean the topic never
    // set one.
    EXPECT_NE(body, "Inhalt");
    EXPECT_EQ(body.find("\n\n"), std::string::npos) << "empty line between paragraphs";
    EXPECT_NE(body.front(), '\n');
    EXPECT_NE(body.back(), '\n');
    EXPECT_EQ(body.find('\r'), std::string::npos);

    EXPECT_LE(w->Height(), 600);
    // LabelNeed gives the height the wrapped text needs at the default width; the body may be
    // taller but never shorter.
    EXPECT_GE(w->Inhalt->Height(), LabelNeed(*w)) << "body cut off at the default width";
  }
}

// These two topics bring a window that starts at 231 up to at least 400 and 360.
TEST_F(InfoWindowTest, TopicsWithAMinimumHeightRaiseANewWindowFirst) {
  auto w = InfoWindow::Get();
  w->ShowAPFS();
  EXPECT_GE(w->Height(), 400);
  CloseInfoWindows();
  w = InfoWindow::Get();
  w->ShowMetal();
  EXPECT_GE(w->Height(), 360);
}

TEST_F(InfoWindowTest, SecondShowReusesTheWindowAndNeverShrinksIt) {
  auto w = InfoWindow::Get();
  w->ShowCPU();
  int afterLong = w->Height();
  EXPECT_GT(afterLong, 231) << "a long body grows the window";

  // Get while the window is open returns that window, so Siri replaces CPU's headline and body
  // there; the shorter body leaves the height where CPU put it.
  InfoWindow::Get()->ShowSiri();
  EXPECT_EQ(InfoWindow::Get(), w);
  EXPECT_EQ(Window::OpenWindows().size(), 1u);
  EXPECT_EQ(w->Headline->Text(), "Siri (ab Sierra)");
  // A phrase from the CPU body must be gone once the new topic is shown.
  EXPECT_EQ(w->Inhalt->Text().find("Vevovo setzt einen Mac"), std::string::npos) << "old body replaced";
  EXPECT_EQ(w->Height(), afterLong);

  // A window the user made taller keeps its height.
  w->SetHeight(580);
  // Showing a topic only raises the height to what the body needs, so the 580 set before stays.
  w->ShowRAM();
  EXPECT_EQ(w->Height(), 580);
}

TEST_F(InfoWindowTest, NarrowedWindowGrowsFurtherButNotBeyondItsMaximum) {
  auto w = InfoWindow::Get();
  w->ShowRAM();
  int wide = w->Height();
  // At 400 wide the same body wraps into more lines, so showing it again makes the window taller
  // than it was at 640.
  w->SetWidth(400);
  w->ShowRAM();
  EXPECT_GT(w->Height(), wide);
  EXPECT_GE(w->Inhalt->Height(), LabelNeed(*w));

  // Far too narrow for the body: the window stops at 600.
  w->SetWidth(120);
  w->ShowAPFS();
  // At 120 wide the body would need more than 600, so the height stops at that limit.
  EXPECT_EQ(w->Height(), 600);
}

TEST_F(InfoWindowTest, CloseMenuItemClosesOnlyThisWindowAndTheNextShowStartsAfresh) {
  // A second, unrelated window checks that closing reaches only the explanation window.
  auto other = Window::New<Window>();
  auto w = InfoWindow::Get();
  w->ShowCPU();
  ASSERT_GT(w->Height(), 231);

  // The File menu's close entry is found by its object name and fired as a user would fire it.
  QAction* close = w->MenuBarWidget()->findChild<QAction*>("FileClose");
  ASSERT_TRUE(close);
  close->trigger();
  EXPECT_FALSE(w->IsOpen());
  EXPECT_FALSE(w->Visible());
  EXPECT_TRUE(other->IsOpen());

  // After the close, Get builds a new window at the default height, hidden until a topic is shown.
  auto fresh = InfoWindow::Get();
  EXPECT_NE(fresh, w);
  EXPECT_EQ(fresh->Height(), 231);
  EXPECT_FALSE(fresh->Visible());
  fresh->ShowRAM();
  EXPECT_TRUE(fresh->Visible());

  // Calling the menu handler directly also closes the window, and it returns true.
  EXPECT_TRUE(fresh->FileClose_Action());
  EXPECT_FALSE(fresh->IsOpen());
  other->Close();
}

}  // namespace

int main(int argc, char** argv) {
  // Runtime is set up before Google Test reads its own arguments and before any test makes a
  // window.
  Runtime::Init(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
