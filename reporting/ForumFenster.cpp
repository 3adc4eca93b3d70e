/*
 * Forum window with a 952×600 layout and a 600×400 minimum, and a FileClose handler that closes
 * it. LoadURL only stores the address in URL.
 */
#include "reporting/ForumFenster.h"

std::shared_ptr<ForumFenster> ForumFenster::Get() { return Window::Implicit<ForumFenster>(); }

ForumFenster::ForumFenster() {
  Layout l;
  l.Title = "Trusvel Forum - Problem melden";
  l.Width = 952;
  l.Height = 600;
  l.MinWidth = 600;
  l.MinHeight = 400;
  ApplyLayout(l);
}

void ForumFenster::AddMenuHandlers() {
  AddMenuHandler("FileClose", [this] {
    Close();
    return true;
  });
}

void ForumFenster::LoadURL(const std::string& url) { URL = url; }
