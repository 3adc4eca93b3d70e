/*
 * Tests the about box, a single window whose text area shows the bundle's Impressum2018.rtf
 * notice. The notice is read once per run and the result is cached, including an empty or failed
 * read. The fixture points the framework at a throw-away bundle, registers a fresh App, clears the
 * cached notice, and records log lines and message dialogs instead of showing them. TearDown
 * closes any open about box and undoes each of these settings, so the next test starts without a
 * cached notice, window or hook.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AboutWindow.h"
#include "app/App.h"
#include "framework/Exceptions.h"
#include "framework/MessageDialog.h"
#include "framework/Runtime.h"
#include "framework/System.h"
#include "pictures/TestBundle.h"

namespace fs = std::filesystem;

namespace {

// Binary mode writes the RTF bytes unchanged, and the stream is a temporary, so the file is
// flushed and closed before the next statement reads it.
void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

class About : public ::testing::Test {
protected:
  void SetUp() override {
    // The bundle has to be in use before anything reads the notice, and the cache reset makes each
    // test read the file anew.
    bundle.Use();
    Runtime::RegisterApplication(std::make_shared<App>());
    ResetImpressum2018ForTesting();
    System::SetLogSink([this](const std::string& line) { logged.push_back(line); });
    // The responder records the message and returns 0 without showing anything, so tests can
    // assert that no dialog appeared.
    MessageDialog::SetResponderForTesting([this](const MessageDialog& d) {
      shown.push_back(d.Message);
      return 0;
    });
  }
  void TearDown() override {
    // Closing the box and then processing events lets pending close events run while the App is
    // still registered, before the runtime is reset.
    if (auto open = Window::FindOpen<AboutWindow>()) open->Close();
    QApplication::processEvents();
    System::SetLogSink(nullptr);
    MessageDialog::SetResponderForTesting(nullptr);
    Runtime::ResetForTesting();
    Bundle::SetExecutablePathForTesting("");
  }
  // Builds the box through Get, so calling Shown also reads the notice and caches the result.
  std::string Shown() { return AboutWindow::Get()->TextArea1->Text(); }

  TestBundle bundle;
  std::vector<std::string> logged, shown;
};

}  // namespace

TEST_F(About, ReadsTheNoticeOncePerRun) {
  // The RTF groups and control words are dropped, so the text area shows only the words in the
  // groups.
  WriteFile(bundle.Resources() / "Impressum2018.rtf", "{\\rtf1 Trusvel {\\b Medien}\\par}");
  auto box = AboutWindow::Get();
  EXPECT_EQ(box->TextArea1->Text(), "Trusvel Medien");
  EXPECT_EQ(AboutWindow::Get(), box) << "one about box at a time";

  // The file is changed after the first read; the box built again after Close still shows the old
  // text, which shows that the cache is used.
  WriteFile(bundle.Resources() / "Impressum2018.rtf", "{\\rtf1 changed}");
  box->Close();
  QApplication::processEvents();
  auto again = AboutWindow::Get();
  EXPECT_NE(again, box) << "a closed about box is built anew";
  EXPECT_EQ(again->TextArea1->Text(), "Trusvel Medien") << "the file is not read again";

  // Impressum2018 returns the raw RTF from the first read even after the file is gone.
  fs::remove(bundle.Resources() / "Impressum2018.rtf");
  EXPECT_EQ(Impressum2018(), "{\\rtf1 Trusvel {\\b Medien}\\par}");
}

TEST_F(About, MissingNoticeGivesAnEmptyBoxWithoutAMessage) {
  // The test bundle has no notice, so the first read gives empty text; writing the file afterwards
  // changes nothing because the empty result is cached too.
  EXPECT_EQ(Shown(), "");
  WriteFile(bundle.Resources() / "Impressum2018.rtf", "{\\rtf1 late}");
  EXPECT_EQ(Impressum2018(), "") << "no second try in the same run";
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(logged.empty());
}

TEST_F(About, AnExecutableWithoutFoldersRaisesOnceThenGivesEmptyText) {
  // With an executable path that has no parent folders, the first read throws NilObjectException
  // and the failure is remembered, so the second call returns empty text without throwing.
  Bundle::SetExecutablePathForTesting("/Calvenor");
  EXPECT_THROW(Impressum2018(), NilObjectException);
  EXPECT_EQ(Impressum2018(), "");
}

TEST_F(About, MenuCommandShowsTheSameBoxAndHandlesTheCommand) {
  // The action returns true to mark the command as handled; the second call reuses the open box,
  // leaving one open window.
  EXPECT_TRUE(App::Get()->AppleAbout_Action());
  auto box = Window::FindOpen<AboutWindow>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->Visible());
  EXPECT_TRUE(App::Get()->AppleAbout_Action());
  EXPECT_EQ(Window::FindOpen<AboutWindow>(), box);
  EXPECT_EQ(Window::OpenWindows().size(), 1u);
}

TEST_F(About, FixedSizeWindowWithAPlainReadOnlyTextArea) {
  auto box = AboutWindow::Get();
  QWidget* top = box->Widget();
  EXPECT_EQ(top->windowTitle().toStdString(), "Über Calvenor");
  EXPECT_EQ(box->Width(), 500);
  EXPECT_EQ(box->Height(), 486);
  EXPECT_EQ(top->minimumSize(), top->maximumSize()) << "cannot be resized";
  Qt::WindowFlags f = top->windowFlags();
  EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);

  TextArea* text = box->TextArea1;
  // The margins add up to the window size: 20 + 460 + 20 = 500 across and 14 + 452 + 20 = 486
  // down.
  EXPECT_EQ(QRect(text->Left(), text->Top(), text->Width(), text->Height()), QRect(20, 14, 460, 452));
  QTextEdit* edit = text->Edit();
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(edit->frameShape(), QFrame::NoFrame);
}

// The program may end while the about box is still open (closing the main window quits).
TEST_F(About, ProgramEndsCleanlyWithTheBoxOpen) {
  // The threadsafe style re-runs the test binary for the child instead of forking the current
  // process; EXPECT_EXIT then requires exit code 0 with any stderr output.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        AboutWindow::Get();
        QApplication::processEvents();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The notice the build ships reads as styled text.
TEST_F(About, ShippedNoticeShowsStyledText) {
  // Reads the notice from the bundle named by CALVENOR_BUNDLE, so this test depends on that
  // variable.
  TestBundle::UseBuilt();
  QTextEdit* edit = AboutWindow::Get()->TextArea1->Edit();
  const std::string text = edit->toPlainText().toStdString();
  for (const char* part : {"Impressum", "Trusvel Medien GmbH & Co. KG", "Vellbrück", "Geschäftsführung",
                           "Calvenor – Systemcheck", "§ 55 Abs. 2 RStV", "Komplementärin", "© 2018"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // Words from the RTF header, such as the font table and the generator, must not reach the plain
  // text.
  EXPECT_EQ(text.find("Helvetica"), std::string::npos) << "the font table is not text";
  EXPECT_EQ(text.find("Redaktionssystem"), std::string::npos) << "nor is the generator";

  // The heading's first fragment carries the RTF styling: bold, 15 points, colour 27, 95, 180.
  QTextBlock heading = edit->document()->begin();
  EXPECT_EQ(heading.text().toStdString(), "Impressum");
  QTextCharFormat f = heading.begin().fragment().charFormat();
  EXPECT_EQ(f.fontWeight(), QFont::Bold);
  EXPECT_EQ(f.fontPointSize(), 15);
  EXPECT_EQ(f.foreground().color(), QColor(27, 95, 180));
  EXPECT_EQ(edit->textCursor().position(), 0) << "shown from the top";
}
