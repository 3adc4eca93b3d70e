/*
 * Builds the about window, a fixed-size window holding one read-only, borderless text area, and
 * loads RTF text into that area each time it opens. The text comes from Impressum2018, which reads
 * the file from the bundle's Resources folder at most once per run and keeps it in a file-local
 * string. ResetImpressum2018ForTesting clears that state so the next call reads the file again.
 */
#include "app/AboutWindow.h"

#include <QTextEdit>

#include "app/App.h"
#include "framework/Exceptions.h"
#include "framework/FolderItem.h"

std::shared_ptr<AboutWindow> AboutWindow::Get() { return Window::Implicit<AboutWindow>(); }

Window::Layout AboutWindow::WindowLayout() {
  Layout l;
  l.Width = 500;
  l.Height = 486;
  // Equal minimum and maximum pin the width at 500; with Resizeable false, the user does not
  // resize the window either.
  l.MinWidth = 500;
  l.MinHeight = 400;
  l.MaxWidth = 500;
  l.MaxHeight = 600;
  l.Frame = 0;
  l.Title = "Über Calvenor";
  l.CloseButton = true;
  l.Resizeable = false;
  l.MaximizeButton = false;
  l.MinimizeButton = true;
  l.FullScreenButton = false;
  l.Placement = 0;
  l.Visible = true;
  l.HasBackColor = true;
  l.BackColor = 0xFFFFFF;
  l.MenuBarVisible = true;
  return l;
}

AboutWindow::AboutWindow() {
  ApplyLayout(WindowLayout());
  CreateControls();
}

void AboutWindow::CreateControls() {
  TextArea1 = Add<TextArea>("TextArea1", 20, 14, 460, 452);
  // With all four edges locked, the area keeps its 20-point margins: 20 + 460 leaves 20 to the
  // right of the 500-point width, and 14 + 452 leaves 20 below the 486-point height.
  TextArea1->LockLeft = TextArea1->LockTop = TextArea1->LockRight = TextArea1->LockBottom = true;
  TextArea1->SetBorder(false);
  TextArea1->SetScrollbars(false, false);
  TextArea1->SetReadOnly(true);
  TextArea1->SetTextColor(0x000000);
  TextArea1->SetBackColor(0xFFFFFF);
  QTextEdit* edit = TextArea1->Edit();
  // Transparent; Tab moves the focus on instead of typing a tab.
  edit->viewport()->setAutoFillBackground(false);
  edit->setTabChangesFocus(true);
  TextArea1->OnOpen = [this] { TextArea1_Open(); };
}

// The text is set on every open, but only the first call to Impressum2018 reads the file.
void AboutWindow::TextArea1_Open() { TextArea1->StyledText().SetRTFData(Impressum2018()); }

namespace {
bool loaded = false;
std::string permaText;
}  // namespace

std::string Impressum2018() {
  if (!loaded) {
    // Set first: whatever happens below, the file is not read again in this run.
    loaded = true;
    // NotNil throws at the first missing step. Because loaded is already true, the exception
    // reaches the caller once, and every later call returns the empty text.
    auto exe = NotNil(NotNil(App::Get(), "no application object")->ExecutableFile(), "no executable file");
    auto macos = NotNil(exe->Parent(), "the executable has no folder");
    auto contents = NotNil(macos->Parent(), "the executable's folder has no parent");
    // A missing Resources folder, or a stream that cannot be opened, leaves the text empty with no
    // exception. A missing notice item inside Resources throws instead.
    if (auto resources = contents->Child("Resources")) {
      auto file = NotNil(resources->Child("Impressum2018.rtf"), "no legal notice item");
      if (auto stream = file->OpenAsTextFile()) {
        permaText = stream->ReadAll();
        stream->Close();
      }
    }
  }
  return permaText;
}

void ResetImpressum2018ForTesting() {
  loaded = false;
  permaText.clear();
}
