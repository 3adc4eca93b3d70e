/*
 * Sizes the old-programs scan window at 640 by 575 and lets the FileClose menu command close it.
 */
#include "scan/Programme.h"

#include "app/MenuBar1.h"

std::shared_ptr<Programme> Programme::Get() { return Window::Implicit<Programme>(); }

Programme::Programme() {
  Layout l;
  l.Title = "Installierte Alte Programme";
  l.Width = 640;
  l.Height = 575;
  ApplyLayout(l);
}

void Programme::AddMenuHandlers() {
  AddMenuHandler("FileClose", [this] {
    Close();
    return true;
  });
}
