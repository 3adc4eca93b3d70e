/*
 * Routes a chosen menu command through a fixed chain: the front window's handler, then the
 * application's, then built-in behaviour for Quit items and for standard edit commands on the
 * focused text widget.
 */
#include "framework/Menu.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "framework/Application.h"
#include "framework/Runtime.h"
#include "framework/Window.h"

void MenuItem::Append(std::shared_ptr<MenuItem> item) { children_.push_back(std::move(item)); }

std::shared_ptr<MenuItem> MenuItem::Child(const std::string& name) const {
  for (const auto& c : children_)
    if (c->Name == name) return c;
  return nullptr;
}

namespace {
// The framework's text controls answer the edit items by name.
bool EditCommand(const std::string& name) {
  QWidget* w = QApplication::focusWidget();
  if (!w) return false;
  // One generic lambda serves all three Qt text widget types, which share undo, cut, copy, paste
  // and selectAll.
  auto run = [&](auto* edit) {
    if (name == "EditUndo") edit->undo();
    else if (name == "EditCut") edit->cut();
    else if (name == "EditCopy") edit->copy();
    else if (name == "EditPaste") edit->paste();
    else if (name == "EditSelectAll") edit->selectAll();
    else if (name == "EditClear") {
      // The two text edits remove the selection through their text cursor instead.
      if constexpr (std::is_same_v<std::remove_pointer_t<decltype(edit)>, QLineEdit>) edit->del();
      else edit->textCursor().removeSelectedText();
    } else return false;
    return true;
  };
  if (auto* e = qobject_cast<QLineEdit*>(w)) return run(e);
  if (auto* e = qobject_cast<QTextEdit*>(w)) return run(e);
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return run(e);
  return false;
}

std::shared_ptr<MenuItem> Find(const std::shared_ptr<MenuItem>& root, const std::string& name) {
  if (!root) return nullptr;
  for (const auto& c : root->Children()) {
    if (c->Name == name) return c;
    // Depth first, so an item nested in an earlier menu wins over a later top-level match.
    if (auto f = Find(c, name)) return f;
  }
  return nullptr;
}
}  // namespace

bool DispatchMenuCommand(const std::string& name, Window* window) {
  if (window && window->HandleMenuCommand(name)) return true;
  auto app = Runtime::CurrentApplication();
  if (app && app->HandleMenuCommand(name)) return true;
  if (app) {
    auto item = Find(app->MenuBar, name);
    // Only a Quit-kind item quits by itself; other unhandled names fall through to the edit
    // commands.
    if (item && item->ItemKind() == MenuItem::Kind::Quit) {
      app->Quit(0);
      return true;
    }
  }
  return EditCommand(name);
}
