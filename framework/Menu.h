#pragma once
// The menu-bar model: items bound to code by name.
#include <memory>
#include <string>
#include <vector>

class Window;

class MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
  enum class Kind { Normal, AppleMenu, Quit };
  MenuItem() = default;
  virtual ~MenuItem() = default;

  std::string Name;
  std::string Text;  // "-" makes a separator; "&" marks the access key
  std::string KeyboardShortcut;  // such as "Cmd+W"; Cmd is Ctrl here
  bool AutoEnable = false;
  bool Visible = true;
  bool Enabled = true;

  virtual Kind ItemKind() const { return Kind::Normal; }
  bool IsSeparator() const { return Text == "-"; }
  void Append(std::shared_ptr<MenuItem> item);
  // The direct child named name, or nil.
  std::shared_ptr<MenuItem> Child(const std::string& name) const;
  const std::vector<std::shared_ptr<MenuItem>>& Children() const { return children_; }
  int Count() const { return static_cast<int>(children_.size()); }

private:
  std::vector<std::shared_ptr<MenuItem>> children_;
};

class AppleMenuItem : public MenuItem {
public:
  Kind ItemKind() const override { return Kind::AppleMenu; }
};

class QuitMenuItem : public MenuItem {
public:
  Kind ItemKind() const override { return Kind::Quit; }
};

class MenuBar : public MenuItem {};

// Runs the command of the item named name, chosen while window (may be null) was in front:
// the window's handler first, then the application's, then the framework's own behaviour.
// Returns whether someone handled it.
bool DispatchMenuCommand(const std::string& name, Window* window);
