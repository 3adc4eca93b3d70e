/*
 * Builds the menu bar's two menus by name. Each top-level item is appended first; AppendTo then
 * finds it by name and appends the entries beneath it. The item names are what menu handlers bind
 * to: AppleAbout and AboutUpdate in start-up, and FileClose in InfoWindow.
 */
#include "app/MenuBar1.h"

#include "framework/Exceptions.h"

namespace {
// Kind selects the item class: MenuItem, AppleMenuItem or QuitMenuItem. A null shortcut leaves
// KeyboardShortcut untouched, while an empty string assigns empty text.
template <class Kind>
std::shared_ptr<MenuItem> Item(const char* name, const char* text, const char* shortcut) {
  auto item = std::make_shared<Kind>();
  item->Name = name;
  item->AutoEnable = true;
  item->Text = text;
  item->Visible = true;
  if (shortcut) item->KeyboardShortcut = shortcut;
  return item;
}

void AppendTo(MenuItem& bar, const char* menuName, std::shared_ptr<MenuItem> item) {
  auto menu = bar.Child(menuName);
  // A menu must be appended before its entries. A name with no matching child throws rather than
  // dropping the entry.
  if (!menu) throw NilObjectException(std::string("no menu named ") + menuName);
  menu->Append(std::move(item));
}
}  // namespace

std::shared_ptr<MenuBar1> MenuBar1::Get() {
  // The first call builds the bar and every later call returns the same one, so the application
  // and every InfoWindow share a single bar.
  static std::shared_ptr<MenuBar1> instance;
  if (!instance) instance = std::make_shared<MenuBar1>();
  return instance;
}

void MenuBar1::Constructor() {
  Untitled0();
  Untitled1();
}

void MenuBar1::Untitled0() {
  Append(Item<MenuItem>("FileMenu", "Ablage", ""));
  AppendTo(*this, "FileMenu", Item<AppleMenuItem>("AppleAbout", "Über Calvenor...", ""));
  AppendTo(*this, "FileMenu", Item<AppleMenuItem>("AboutUpdate", "Nach Aktualisierung suchen...", ""));
  AppendTo(*this, "FileMenu", Item<MenuItem>("FileClose", "Schließen", "Cmd+W"));
  AppendTo(*this, "FileMenu", Item<QuitMenuItem>("FileQuit", "E&xit", "Cmd+Q"));
}

void MenuBar1::Untitled1() {
  Append(Item<MenuItem>("BearbeitenMenu", "Bearbeiten", ""));
  AppendTo(*this, "BearbeitenMenu", Item<MenuItem>("EditUndo", "Rückgängig", "Cmd+Z"));
  AppendTo(*this, "BearbeitenMenu", Item<MenuItem>("UntitledSeparator0", "-", nullptr));
  AppendTo(*this, "BearbeitenMenu", Item<MenuItem>("EditCut", "Ausschneiden", "Cmd+X"));
  AppendTo(*this, "BearbeitenMenu", Item<MenuItem>("EditCopy", "Kopieren", "Cmd+C"));
  AppendTo(*this, "BearbeitenMenu", Item<MenuItem>("EditPaste", "Einfügen", "Cmd+V"));
  AppendTo(*this, "BearbeitenMenu", Item<MenuItem>("EditClear", "Löschen", ""));
  AppendTo(*this, "BearbeitenMenu", Item<MenuItem>("UntitledSeparator1", "-", nullptr));
  AppendTo(*this, "BearbeitenMenu", Item<MenuItem>("EditSelectAll", "Alles auswählen", "Cmd+A"));
}
