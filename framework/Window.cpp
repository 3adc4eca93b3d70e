/*
 * A shared Window object is paired with a WindowWidget that stacks an optional menu bar above a
 * content widget. ApplyLayout copies the layout, sets the frame flags and background, builds the
 * menu bar from the layout's or the application's model, and sizes the widget. OpenWindow
 * registers the window, runs its open handlers and shows it. Closing, whether from code or the
 * title bar, passes through a cancellable Close. FinishClose then moves the window from the
 * registry to the graveyard for one event-loop turn. Owned controls are repositioned by ApplyLocks
 * from the difference between the current and the design size.
 */
#include "framework/Window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <algorithm>

#include "framework/Application.h"
#include "framework/Controls.h"
#include "framework/Menu.h"
#include "framework/Runtime.h"

namespace {
// Both lists outlive static destruction on purpose: a window still open when the program ends
// must not be torn down after Qt's own statics are gone (that crashes at exit).
std::vector<std::shared_ptr<Window>>& Registry() {
  static auto* r = new std::vector<std::shared_ptr<Window>>;
  return *r;
}
// Closed windows stay alive until the event loop comes round, so that a window may close
// itself from inside one of its own handlers.
std::vector<std::shared_ptr<Window>>& Graveyard() {
  static auto* g = new std::vector<std::shared_ptr<Window>>;
  return *g;
}

QString ShortcutText(const std::string& s) {
  QString t = QString::fromStdString(s);
  // "Cmd+S" becomes "Ctrl+S"; the match ignores case, so "cmd+" is replaced too.
  t.replace("Cmd+", "Ctrl+", Qt::CaseInsensitive);
  return t;
}
}  // namespace

class WindowWidget : public QWidget {
public:
  explicit WindowWidget(Window* owner) : owner_(owner) {
    content_ = new QWidget(this);
    content_->setObjectName("content");
  }
  Window* owner_;
  QWidget* content_;
  QMenuBar* menuBar_ = nullptr;
  // A missing or hidden menu bar takes no height, so the content starts at the top.
  int MenuHeight() const { return menuBar_ && menuBar_->isVisibleTo(this) ? menuBar_->sizeHint().height() : 0; }
  // h is the content height; the menu bar sits above it, so the whole widget is h plus the menu
  // height.
  void Place(int w, int h) {
    int mh = MenuHeight();
    if (menuBar_) menuBar_->setGeometry(0, 0, w, mh);
    content_->setGeometry(0, mh, w, h);
  }

protected:
  void closeEvent(QCloseEvent* e) override {
    if (!owner_) {
      e->accept();
      return;
    }
    // Ignoring the event keeps Qt from closing the widget; Window::Close decides, and FinishClose
    // hides it. Once the owner is gone, the close is accepted.
    e->ignore();
    owner_->UserClose();
  }
  void resizeEvent(QResizeEvent*) override {
    int mh = MenuHeight();
    Place(width(), height() - mh);
    // The reported size excludes the menu bar.
    if (owner_) owner_->ContentResized(width(), height() - mh);
  }
};

Window::Window() { widget_ = new WindowWidget(this); }

Window::~Window() {
  // Controls are destroyed first, while the widget still exists.
  controls_.clear();
  if (widget_) {
    // Clearing owner_ stops later widget events from calling into the destroyed Window.
    // deleteLater defers the widget's deletion to the event loop.
    widget_->owner_ = nullptr;
    widget_->hide();
    widget_->deleteLater();
  }
}

// A copy is returned, so callers can iterate while windows open or close.
std::vector<std::shared_ptr<Window>> Window::OpenWindows() { return Registry(); }

QWidget* Window::Widget() const { return widget_; }
QWidget* Window::Content() const { return widget_ ? widget_->content_ : nullptr; }
QMenuBar* Window::MenuBarWidget() const { return widget_ ? widget_->menuBar_ : nullptr; }

void Window::ApplyLayout(const Layout& layout) {
  layout_ = layout;
  // The design size is the base for control offsets: ApplyLocks passes current minus design.
  width_ = designWidth_ = layout.Width;
  height_ = designHeight_ = layout.Height;
  widget_->setWindowTitle(QString::fromStdString(layout.Title));
  // With CustomizeWindowHint, only the buttons added below appear, and maximize only on a
  // resizeable window.
  Qt::WindowFlags f = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint;
  if (layout.CloseButton) f |= Qt::WindowCloseButtonHint;
  if (layout.MinimizeButton) f |= Qt::WindowMinimizeButtonHint;
  if (layout.MaximizeButton && layout.Resizeable) f |= Qt::WindowMaximizeButtonHint;
  widget_->setWindowFlags(f);
  if (layout.HasBackColor) {
    QPalette pal = widget_->content_->palette();
    Color c = layout.BackColor;
    // BackColor is read as 0xRRGGBB, e.g. 0x336699 gives red 0x33, green 0x66, blue 0x99.
    pal.setColor(QPalette::Window, QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
    widget_->content_->setPalette(pal);
    widget_->content_->setAutoFillBackground(true);
  }
  BuildMenuBar();
  Resize(layout.Width, layout.Height);
}

std::shared_ptr<::MenuBar> Window::EffectiveMenuBar() const {
  if (layout_.MenuBar) return layout_.MenuBar;
  if (auto* app = Application::Instance()) return app->MenuBar;
  return nullptr;
}

void Window::BuildMenuBar() {
  auto model = EffectiveMenuBar();
  // No model or a hidden bar leaves menuBar_ null, so MenuHeight stays 0.
  if (!model || !layout_.MenuBarVisible) return;
  auto* bar = new QMenuBar(widget_);
  // The bar is kept inside the widget so that MenuHeight and Place account for it.
  bar->setNativeMenuBar(false);
  widget_->menuBar_ = bar;
  auto addAction = [this](QMenu* menu, const std::shared_ptr<MenuItem>& item) {
    if (item->IsSeparator()) {
      menu->addSeparator()->setObjectName(QString::fromStdString(item->Name));
      return;
    }
    auto* a = menu->addAction(QString::fromStdString(item->Text));
    a->setObjectName(QString::fromStdString(item->Name));
    if (!item->KeyboardShortcut.empty()) {
      a->setShortcut(QKeySequence(ShortcutText(item->KeyboardShortcut)));
      // The shortcut only fires while this window is active.
      a->setShortcutContext(Qt::WindowShortcut);
    }
    a->setVisible(item->Visible);
    a->setEnabled(item->Enabled);
    std::string name = item->Name;
    QObject::connect(a, &QAction::triggered, a, [this, name] {
      // The lambda captures this raw. keep holds the window alive while the command runs, even if
      // the command closes it. This relies on shared ownership, which New provides.
      auto keep = shared_from_this();
      Guard::Run([&] { DispatchMenuCommand(name, this); });
    });
  };
  // Items that belong in the application menu come first, under the program's name.
  std::vector<std::shared_ptr<MenuItem>> appItems;
  // Application-menu items from every menu are gathered into one leading menu, and then skipped in
  // their own menus below.
  for (const auto& menu : model->Children())
    for (const auto& item : menu->Children())
      if (item->ItemKind() == MenuItem::Kind::AppleMenu) appItems.push_back(item);
  if (!appItems.empty()) {
    QString appName = QApplication::applicationName();
    if (appName.isEmpty()) appName = "Calvenor";
    auto* appMenu = bar->addMenu(appName);
    appMenu->setObjectName("ApplicationMenu");
    for (const auto& item : appItems) addAction(appMenu, item);
  }
  for (const auto& menuItem : model->Children()) {
    auto* menu = bar->addMenu(QString::fromStdString(menuItem->Text));
    menu->setObjectName(QString::fromStdString(menuItem->Name));
    menu->menuAction()->setVisible(menuItem->Visible);
    for (const auto& item : menuItem->Children())
      if (item->ItemKind() != MenuItem::Kind::AppleMenu) addAction(menu, item);
  }
}

void Window::Resize(int w, int h) {
  // Using max(min, max) as the upper bound keeps clamp's bounds ordered even when a maximum is
  // below its minimum: with MinWidth 64, a width of 10 becomes 64.
  w = std::clamp(w, layout_.MinWidth, std::max(layout_.MinWidth, layout_.MaxWidth));
  h = std::clamp(h, layout_.MinHeight, std::max(layout_.MinHeight, layout_.MaxHeight));
  width_ = w;
  height_ = h;
  ApplyLocks();
  if (!widget_) return;
  int mh = widget_->MenuHeight();
  if (layout_.Resizeable) {
    // The limits apply to the whole widget, so the menu height is added to them.
    widget_->setMinimumSize(layout_.MinWidth, layout_.MinHeight + mh);
    widget_->setMaximumSize(layout_.MaxWidth, layout_.MaxHeight + mh);
    widget_->resize(w, h + mh);
  } else {
    widget_->setFixedSize(w, h + mh);
  }
  widget_->Place(w, h);
}

void Window::ContentResized(int w, int h) {
  // Resize has already stored the new size, so the resizeEvent it triggers raises no Resized
  // event. Only a size change made by the user gets through.
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  ApplyLocks();
  Guard::Run([this] { Event_Resized(); });
}

void Window::ApplyLocks() {
  // A window 400 wide designed at 300 passes a width offset of 100 to each control.
  for (auto& c : controls_) c->ApplyLocks(width_ - designWidth_, height_ - designHeight_);
}

void Window::SetTitle(const std::string& title) {
  layout_.Title = title;
  if (widget_) widget_->setWindowTitle(QString::fromStdString(title));
}

void Window::AdoptControl(std::unique_ptr<RectControl> c) {
  // A control added after a resize gets the current offset at once.
  c->ApplyLocks(width_ - designWidth_, height_ - designHeight_);
  controls_.push_back(std::move(c));
}

RectControl* Window::FindControl(const std::string& name, int index) const {
  for (const auto& c : controls_)
    if (c->Name() == name && (index < 0 || c->Index == index)) return c.get();
  return nullptr;
}

void Window::OpenWindow() {
  // Registering before any handler runs lets FindOpen and Implicit inside the Open handlers find
  // this window.
  Registry().push_back(shared_from_this());
  Guard::Run([this] { AddMenuHandlers(); });
  // Indexing re-reads the size on each pass, so controls added by an Open handler also get their
  // Open event.
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    RectControl* c = controls_[i].get();
    Guard::Run([c] { c->Event_Open(); });
  }
  for (auto& c : controls_) c->UpdateShown();
  Guard::Run([this] { Event_Open(); });
  // A window closed by its own Open handler is not shown.
  if (open_ && layout_.Visible) Show();
}

void Window::Show() {
  if (!widget_ || !open_) return;
  widget_->show();
  widget_->raise();
  widget_->activateWindow();
}

void Window::ShowModal() {
  if (!widget_ || !open_) return;
  // keep holds the window until the nested loop returns, since the lambda below uses this.
  auto keep = shared_from_this();
  widget_->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  QObject::connect(widget_, &QObject::destroyed, &loop, &QEventLoop::quit);
  auto* watcher = new QTimer(&loop);
  // The loop ends when the widget is destroyed, or when the 20 ms poll finds the window closed or
  // hidden.
  QObject::connect(watcher, &QTimer::timeout, &loop, [this, &loop] {
    if (!open_ || !widget_ || !widget_->isVisible()) loop.quit();
  });
  watcher->start(20);
  Show();
  loop.exec();
}

void Window::Hide() {
  if (widget_) widget_->hide();
}

bool Window::Visible() const { return widget_ && widget_->isVisible(); }

void Window::Refresh() {
  if (widget_) widget_->update();
}

void Window::UserClose() { Close(); }

void Window::Close() {
  // closing_ makes a Close from inside CancelClose or Close handlers return at once. An exception
  // in CancelClose counts as not cancelled.
  if (!open_ || closing_) return;
  closing_ = true;
  bool cancel = Guard::RunBool([this] { return Event_CancelClose(); }, false);
  if (cancel) {
    closing_ = false;
    return;
  }
  Guard::Run([this] { Event_Close(); });
  FinishClose();
}

void Window::FinishClose() {
  open_ = false;
  if (widget_) widget_->hide();
  auto& r = Registry();
  auto it = std::find_if(r.begin(), r.end(), [this](const auto& w) { return w.get() == this; });
  if (it != r.end()) {
    // The registry's reference moves to the graveyard, and each close posts a zero-delay clear.
    // The last reference therefore drops only after the current handler has returned.
    Graveyard().push_back(*it);
    r.erase(it);
    QTimer::singleShot(0, [] { Graveyard().clear(); });
  }
}

void Window::AddMenuHandler(const std::string& itemName, MenuHandlers::Handler handler) {
  menuHandlers_.Add(itemName, std::move(handler));
}

bool Window::HandleMenuCommand(const std::string& itemName) { return menuHandlers_.Run(itemName); }

QImage Window::Grab() const {
  if (!widget_) return {};
  // Only the content widget is rendered; the menu bar is left out.
  return widget_->content_->grab().toImage();
}
