#pragma once
// Controls of a window: positioned in content coordinates, locked to window edges.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "framework/Picture.h"

class Window;
class TabPanel;
class QLabel;
class QPushButton;
class QTabBar;
class QTextEdit;
class QLineEdit;
class QProgressBar;

class RectControl {
public:
  enum class Cursor { Standard, FingerPointer };

  RectControl(Window* owner, std::string name, int left, int top, int width, int height);
  virtual ~RectControl();
  RectControl(const RectControl&) = delete;
  RectControl& operator=(const RectControl&) = delete;

  const std::string& Name() const { return name_; }
  // Index within a control set, -1 for a single control.
  int Index = -1;
  Window* Owner() const { return owner_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);

  bool LockLeft = false, LockTop = false, LockRight = false, LockBottom = false;

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  void SetMouseCursor(Cursor c);
  Cursor MouseCursor() const { return cursor_; }
  void SetHelpTag(const std::string& text);
  // Asks for a repaint at the next paint cycle.
  void Invalidate(bool eraseBackground = true);
  void Refresh();

  // Places the control on a page of a tab panel; it shows only while that page is selected.
  void SetPanel(TabPanel* panel, int page);
  TabPanel* Panel() const { return panel_; }
  int PanelIndex() const { return page_; }

  // The Open event: the framework raises it once when the window opens.
  std::function<void()> OnOpen;
  virtual void Event_Open() {
    if (OnOpen) OnOpen();
  }

  QWidget* Widget() const { return widget_; }
  // Applies the window's edge locks for a content size change of dx, dy from the layout size.
  void ApplyLocks(int dx, int dy);
  void UpdateShown();

protected:
  void SetWidget(QWidget* w);

private:
  Window* owner_;
  std::string name_;
  int left_, top_, width_, height_;
  int designLeft_, designTop_, designWidth_, designHeight_;
  int dx_ = 0, dy_ = 0;
  bool visible_ = true, enabled_ = true;
  Cursor cursor_ = Cursor::Standard;
  TabPanel* panel_ = nullptr;
  int page_ = -1;
  QPointer<QWidget> widget_;
};

class Label : public RectControl {
public:
  Label(Window* owner, std::string name, int left, int top, int width, int height, const std::string& text = {});
  std::string Text() const;
  void SetText(const std::string& text);
  void SetTextColor(Color c);
  void SetBold(bool b);
  void SetTextSize(int points);
  // Family name and point size of the label's font.
  std::string TextFont() const;
  double TextSize() const;
  // 0 default (left), 1 left, 2 centre, 3 right
  void SetAlignment(int a);
  void SetMultiline(bool m);
  void SetSelectable(bool s);
  QLabel* LabelWidget() const;
};

class PushButton : public RectControl {
public:
  PushButton(Window* owner, std::string name, int left, int top, int width, int height, const std::string& caption);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  void SetDefault(bool d);
  std::function<void()> OnAction;
  virtual void Event_Action() {
    if (OnAction) OnAction();
  }
  // Presses the button as a click would.
  void Push();
  QPushButton* ButtonWidget() const;
};

class Canvas : public RectControl {
public:
  Canvas(Window* owner, std::string name, int left, int top, int width, int height);
  // Drawn by the framework under the Paint event, scaled to the control.
  std::shared_ptr<Picture> Backdrop() const { return backdrop_; }
  void SetBackdrop(std::shared_ptr<Picture> pic);

  std::function<void(Graphics&)> OnPaint;
  std::function<bool(int, int)> OnMouseDown;
  std::function<void(int, int)> OnMouseUp;
  virtual void Event_Paint(Graphics& g) {
    if (OnPaint) OnPaint(g);
  }
  // True: the control receives the MouseUp of this click.
  virtual bool Event_MouseDown(int x, int y) { return OnMouseDown ? OnMouseDown(x, y) : false; }
  virtual void Event_MouseUp(int x, int y) {
    if (OnMouseUp) OnMouseUp(x, y);
  }
  // Paints the control (backdrop, then the Paint event) into painter.
  void PaintInto(QPainter& painter);
  // Renders the control alone at the given scale (device pixels per point).
  QImage Render(qreal scale = 1.0);
  int PaintCount() const { return paintCount_; }

private:
  std::shared_ptr<Picture> backdrop_;
  int paintCount_ = 0;
};

class TabPanel : public RectControl {
public:
  TabPanel(Window* owner, std::string name, int left, int top, int width, int height,
           const std::vector<std::string>& tabs);
  int Value() const;
  void SetValue(int v);
  int PanelCount() const;
  std::string Caption(int page) const;
  std::function<void()> OnChange;
  virtual void Event_Change() {
    if (OnChange) OnChange();
  }
  void AddPageControl(RectControl* c);
  void UpdatePages();
  QTabBar* TabBar() const;

private:
  std::vector<RectControl*> pageControls_;
  QPointer<QTabBar> bar_;
};

class StyledText {
public:
  explicit StyledText(QTextEdit* edit) : edit_(edit) {}
  // Replaces the styled contents with what the RTF text describes.
  void SetRTFData(const std::string& rtf);
  std::string Text() const;

private:
  QTextEdit* edit_;
};

class TextArea : public RectControl {
public:
  TextArea(Window* owner, std::string name, int left, int top, int width, int height);
  std::string Text() const;
  void SetText(const std::string& text);
  void SetReadOnly(bool r);
  void SetBorder(bool b);
  void SetScrollbars(bool horizontal, bool vertical);
  void SetTextColor(Color c);
  void SetBackColor(Color c);
  ::StyledText StyledText();
  QTextEdit* Edit() const;
  std::function<void()> OnTextChange;
};

class TextField : public RectControl {
public:
  TextField(Window* owner, std::string name, int left, int top, int width, int height);
  std::string Text() const;
  void SetText(const std::string& text);
  void SetPassword(bool p);
  std::function<void()> OnTextChange;
  QLineEdit* Edit() const;
};

class ProgressBar : public RectControl {
public:
  ProgressBar(Window* owner, std::string name, int left, int top, int width, int height);
  int Value() const;
  void SetValue(int v);
  int Maximum() const;
  void SetMaximum(int m);
};
