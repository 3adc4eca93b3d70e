#pragma once
// Windows built from property tables, with controls placed in content coordinates.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <QPointer>

#include "framework/MenuHandlers.h"
#include "framework/Picture.h"

class MenuBar;
class QWidget;
class QMenuBar;
class RectControl;
class WindowWidget;

class Window : public std::enable_shared_from_this<Window> {
public:
  // The window properties of a layout table.
  struct Layout {
    int Width = 300, Height = 300;
    int MinWidth = 64, MinHeight = 64, MaxWidth = 32000, MaxHeight = 32000;
    std::string Title;
    int Frame = 0;  // 0 document window
    bool CloseButton = true, Resizeable = true, MaximizeButton = true, MinimizeButton = true,
         FullScreenButton = false;
    bool Visible = true;
    bool HasBackColor = false;
    Color BackColor = 0xFFFFFF;
    bool MenuBarVisible = true;
    int Placement = 0;
    std::shared_ptr<::MenuBar> MenuBar;  // nil: the application's
  };

  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates a window of class T, runs its open handlers (controls first, then the window's
  // Open event, each through the event guard) and shows it when its layout is visible.
  template <class T, class... A>
  static std::shared_ptr<T> New(A&&... args) {
    auto w = std::make_shared<T>(std::forward<A>(args)...);
    w->OpenWindow();
    return w;
  }
  // The implicit instance: the open window of class T, created on demand.
  template <class T>
  static std::shared_ptr<T> Implicit() {
    if (auto w = FindOpen<T>()) return w;
    return New<T>();
  }
  // The open window of class T, or nil; never creates one.
  template <class T>
  static std::shared_ptr<T> FindOpen() {
    for (const auto& w : OpenWindows())
      if (typeid(*w) == typeid(T)) return std::static_pointer_cast<T>(w);
    return nullptr;
  }
  static std::vector<std::shared_ptr<Window>> OpenWindows();

  void ApplyLayout(const Layout& layout);
  const Layout& Properties() const { return layout_; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int w) { Resize(w, height_); }
  void SetHeight(int h) { Resize(width_, h); }
  void Resize(int w, int h);
  std::string Title() const { return layout_.Title; }
  void SetTitle(const std::string& title);

  void Show();
  // Shows the window modally and returns once it has closed; the event loop runs meanwhile.
  void ShowModal();
  void Hide();
  void Close();
  bool Visible() const;
  bool IsOpen() const { return open_; }
  void Refresh();

  // Menu handlers registered by item name (_AddMenuHandler).
  void AddMenuHandler(const std::string& itemName, MenuHandlers::Handler handler);
  bool HandleMenuCommand(const std::string& itemName);
  std::shared_ptr<::MenuBar> EffectiveMenuBar() const;
  QMenuBar* MenuBarWidget() const;

  // Controls, owned by the window, in creation order.
  template <class T, class... A>
  T* Add(A&&... args) {
    auto c = std::make_unique<T>(this, std::forward<A>(args)...);
    T* raw = c.get();
    AdoptControl(std::move(c));
    return raw;
  }
  RectControl* FindControl(const std::string& name, int index = -1) const;
  const std::vector<std::unique_ptr<RectControl>>& Controls() const { return controls_; }

  QWidget* Widget() const;
  QWidget* Content() const;
  // Renders the content area to an image (for tests and screenshots).
  QImage Grab() const;

  // Events, raised by the framework through the event guard.
  virtual void AddMenuHandlers() {}
  virtual void Event_Open() {}
  virtual bool Event_CancelClose() { return false; }
  virtual void Event_Close() {}
  virtual void Event_Resized() {}

  // Called by the window widget.
  void UserClose();
  void ContentResized(int w, int h);
  void OpenWindow();

private:
  void AdoptControl(std::unique_ptr<RectControl> c);
  void BuildMenuBar();
  void ApplyLocks();
  void FinishClose();

  Layout layout_;
  int width_ = 300, height_ = 300;
  int designWidth_ = 300, designHeight_ = 300;
  bool open_ = true;
  bool closing_ = false;
  QPointer<WindowWidget> widget_;
  std::vector<std::unique_ptr<RectControl>> controls_;
  MenuHandlers menuHandlers_;
  friend class RectControl;
};
