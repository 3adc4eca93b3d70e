/*
 * Wraps Qt widgets as the framework's window controls. Each control type builds its widget in its
 * constructor as a child of the owner window's content widget and hands it to
 * RectControl::SetWidget. From then on RectControl keeps bounds, visibility, enabled state and
 * cursor and mirrors them onto the widget. Bounds follow lock flags: RectControl stores a layout
 * position and size, and ApplyLocks derives the actual ones from the window's offsets. Controls
 * placed on a TabPanel register with it and are shown only on its current page. User events reach
 * the Event_ methods and callbacks through Guard::Run or Guard::RunBool.
 */
#include "framework/Controls.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>

#include <algorithm>

#include "framework/RtfReader.h"
#include "framework/Runtime.h"
#include "framework/Window.h"

namespace {
// Color packs red, green and blue into its low 24 bits, and any higher bits are dropped: 0xFF8000
// gives (255, 128, 0).
QColor ToQColor(Color c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }
}  // namespace

// ---------------------------------------------------------------- RectControl

RectControl::RectControl(Window* owner, std::string name, int left, int top, int width, int height)
    : owner_(owner), name_(std::move(name)), left_(left), top_(top), width_(width), height_(height),
      designLeft_(left), designTop_(top), designWidth_(width), designHeight_(height) {}

RectControl::~RectControl() = default;

// The widget's Qt parent is the owner's content widget, which deletes it; the defaulted destructor
// leaves it alone. The control's name becomes the widget's object name.
void RectControl::SetWidget(QWidget* w) {
  widget_ = w;
  w->setObjectName(QString::fromStdString(name_));
  w->setGeometry(left_, top_, width_, height_);
  w->show();
}

// Negative sizes clamp to 0. Example: with only LockRight set and dx_ at 50, a left of 300 is
// stored as 250, which ApplyLocks(50) turns back into 300.
void RectControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Keep the layout position that gives these bounds at the current window size.
  designLeft_ = LockRight && !LockLeft ? left - dx_ : left;
  designWidth_ = LockLeft && LockRight ? width_ - dx_ : width_;
  designTop_ = LockBottom && !LockTop ? top - dy_ : top;
  designHeight_ = LockTop && LockBottom ? height_ - dy_ : height_;
  if (widget_) widget_->setGeometry(left_, top_, width_, height_);
}

// The layout values stay the base, and each call applies the offsets afresh. With LockLeft and
// LockRight, a layout width of 100 and dx 30 gives 130, while dx -150 gives 0 rather than a
// negative width. With LockRight alone the control moves by dx; otherwise it stays put. The
// vertical flags work the same way with dy.
void RectControl::ApplyLocks(int dx, int dy) {
  dx_ = dx;
  dy_ = dy;
  left_ = designLeft_;
  width_ = designWidth_;
  if (LockRight && LockLeft) width_ = std::max(0, designWidth_ + dx);
  else if (LockRight) left_ = designLeft_ + dx;
  top_ = designTop_;
  height_ = designHeight_;
  if (LockBottom && LockTop) height_ = std::max(0, designHeight_ + dy);
  else if (LockBottom) top_ = designTop_ + dy;
  if (widget_) widget_->setGeometry(left_, top_, width_, height_);
}

void RectControl::SetVisible(bool v) {
  visible_ = v;
  UpdateShown();
}

// A control on a tab panel is shown only while its own flag is set, the panel is visible and the
// panel's current page is page_. visible_ is kept apart so that a page change can show the control
// again.
void RectControl::UpdateShown() {
  if (!widget_) return;
  bool shown = visible_;
  if (panel_) shown = shown && panel_->Visible() && panel_->Value() == page_;
  widget_->setVisible(shown);
}

void RectControl::SetEnabled(bool e) {
  enabled_ = e;
  if (widget_) widget_->setEnabled(e);
}

void RectControl::SetMouseCursor(Cursor c) {
  cursor_ = c;
  if (!widget_) return;
  // Only FingerPointer has a Qt shape here; any other cursor returns to the widget's default.
  if (c == Cursor::FingerPointer) widget_->setCursor(Qt::PointingHandCursor);
  else widget_->unsetCursor();
}

void RectControl::SetHelpTag(const std::string& text) {
  if (widget_) widget_->setToolTip(QString::fromStdString(text));
}

void RectControl::Invalidate(bool) {
  // update schedules a repaint through the event loop, while Refresh repaints at once.
  if (widget_) widget_->update();
}

void RectControl::Refresh() {
  if (widget_) widget_->repaint();
}

// Registering lets the panel's UpdatePages reach this control and raises its widget above the
// panel's.
void RectControl::SetPanel(TabPanel* panel, int page) {
  panel_ = panel;
  page_ = page;
  if (panel) panel->AddPageControl(this);
  UpdateShown();
}

// ---------------------------------------------------------------- Label

Label::Label(Window* owner, std::string name, int left, int top, int width, int height, const std::string& text)
    : RectControl(owner, std::move(name), left, top, width, height) {
  auto* l = new QLabel(QString::fromStdString(text), owner->Content());
  // Plain-text format keeps markup in the text from being rendered.
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetWidget(l);
}
QLabel* Label::LabelWidget() const { return static_cast<QLabel*>(Widget()); }
std::string Label::Text() const { return LabelWidget()->text().toStdString(); }
void Label::SetText(const std::string& text) { LabelWidget()->setText(QString::fromStdString(text)); }
void Label::SetTextColor(Color c) {
  QPalette p = LabelWidget()->palette();
  p.setColor(QPalette::WindowText, ToQColor(c));
  LabelWidget()->setPalette(p);
}
void Label::SetBold(bool b) {
  QFont f = LabelWidget()->font();
  f.setBold(b);
  LabelWidget()->setFont(f);
}
// Sizes are points of the layout's coordinate space, where a point is one pixel.
void Label::SetTextSize(int points) {
  if (points <= 0) return;
  QFont f = LabelWidget()->font();
  f.setPixelSize(points);
  LabelWidget()->setFont(f);
}
std::string Label::TextFont() const { return LabelWidget()->font().family().toStdString(); }
double Label::TextSize() const {
  QFont f = LabelWidget()->font();
  // A font sized in points reports a pixelSize of -1, so QFontInfo supplies the pixel size it
  // resolves to.
  return f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
}
void Label::SetAlignment(int a) {
  // 2 centres, 3 right-aligns and any other value left-aligns; the text always sits at the top.
  Qt::Alignment h = a == 2 ? Qt::AlignHCenter : a == 3 ? Qt::AlignRight : Qt::AlignLeft;
  LabelWidget()->setAlignment(h | Qt::AlignTop);
}
void Label::SetMultiline(bool m) { LabelWidget()->setWordWrap(m); }
void Label::SetSelectable(bool s) {
  LabelWidget()->setTextInteractionFlags(s ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

// ---------------------------------------------------------------- PushButton

PushButton::PushButton(Window* owner, std::string name, int left, int top, int width, int height,
                       const std::string& caption)
    : RectControl(owner, std::move(name), left, top, width, height) {
  auto* b = new QPushButton(QString::fromStdString(caption), owner->Content());
  // Without auto-default, a focused button does not become the default one, so Return presses only
  // a button made default through SetDefault.
  b->setAutoDefault(false);
  // The button is the connection's context, so the connection ends with it. Push goes through
  // click() and takes this same path.
  QObject::connect(b, &QPushButton::clicked, b, [this] { Guard::Run([this] { Event_Action(); }); });
  SetWidget(b);
}
QPushButton* PushButton::ButtonWidget() const { return static_cast<QPushButton*>(Widget()); }
std::string PushButton::Caption() const { return ButtonWidget()->text().toStdString(); }
void PushButton::SetCaption(const std::string& c) { ButtonWidget()->setText(QString::fromStdString(c)); }
void PushButton::SetDefault(bool d) { ButtonWidget()->setDefault(d); }
void PushButton::Push() { ButtonWidget()->click(); }

// ---------------------------------------------------------------- Canvas

namespace {
class CanvasWidget : public QWidget {
public:
  CanvasWidget(Canvas* c, QWidget* parent) : QWidget(parent), canvas_(c) {}
  Canvas* canvas_;
  bool tracking_ = false;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    canvas_->PaintInto(p);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    int x = int(e->position().x()), y = int(e->position().y());
    // tracking_ records whether Event_MouseDown accepted the press; only then does the matching
    // release raise Event_MouseUp.
    tracking_ = Guard::RunBool([&] { return canvas_->Event_MouseDown(x, y); }, false);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || !tracking_) return;
    tracking_ = false;
    int x = int(e->position().x()), y = int(e->position().y());
    Guard::Run([&] { canvas_->Event_MouseUp(x, y); });
  }
};
}  // namespace

Canvas::Canvas(Window* owner, std::string name, int left, int top, int width, int height)
    : RectControl(owner, std::move(name), left, top, width, height) {
  SetWidget(new CanvasWidget(this, owner->Content()));
}

void Canvas::SetBackdrop(std::shared_ptr<Picture> pic) {
  backdrop_ = std::move(pic);
  Invalidate(true);
}

// Each pass is counted in paintCount_, screen paints and Render alike. The backdrop is stretched
// over the whole control with smooth scaling. The painter state is restored before Event_Paint, so
// its drawing starts from the caller's settings.
void Canvas::PaintInto(QPainter& p) {
  ++paintCount_;
  int w = Width(), h = Height();
  if (backdrop_) {
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRectF(0, 0, w, h), backdrop_->Image());
    p.restore();
  }
  Graphics g(p, w, h);
  Guard::Run([&] { Event_Paint(g); });
}

QImage Canvas::Render(qreal scale) {
  // The pixel size is the control size times scale, and the device pixel ratio lets painting stay
  // in control coordinates. A 200 by 100 canvas at 2.0 gives a 400 by 200 image, transparent
  // wherever nothing is drawn.
  QImage img(int(Width() * scale), int(Height() * scale), QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(scale);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setClipRect(0, 0, Width(), Height());
  PaintInto(p);
  return img;
}

// ---------------------------------------------------------------- TabPanel

namespace {
// A tab bar over a framed page; the pages' controls are the window's, placed above it.
class TabPanelWidget : public QWidget {
public:
  explicit TabPanelWidget(QWidget* parent) : QWidget(parent) {
    bar = new QTabBar(this);
    bar->setDrawBase(false);
    bar->setExpanding(false);
  }
  QTabBar* bar;

protected:
  void resizeEvent(QResizeEvent*) override {
    // The bar keeps its preferred width and is centred, but is narrowed to the panel's width when
    // it is wider.
    QSize hint = bar->sizeHint();
    int w = std::min(hint.width(), width());
    bar->setGeometry((width() - w) / 2, 0, w, hint.height());
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The frame starts half a bar height down so the tabs sit across its top edge. The 0.5 offsets
    // put the 1-pixel outline on whole pixels.
    int top = bar->sizeHint().height() / 2;
    QRectF frame(0.5, top + 0.5, width() - 1, height() - top - 1);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Window).darker(104));
    p.drawRoundedRect(frame, 5, 5);
  }
};
}  // namespace

TabPanel::TabPanel(Window* owner, std::string name, int left, int top, int width, int height,
                   const std::vector<std::string>& tabs)
    : RectControl(owner, std::move(name), left, top, width, height) {
  auto* w = new TabPanelWidget(owner->Content());
  bar_ = w->bar;
  for (const auto& t : tabs) bar_->addTab(QString::fromStdString(t));
  QObject::connect(bar_, &QTabBar::currentChanged, w, [this](int) {
    // Page controls are updated before Event_Change runs, so the handler already sees the new
    // page's controls shown.
    UpdatePages();
    Guard::Run([this] { Event_Change(); });
  });
  SetWidget(w);
  // The panel is lowered below its siblings so controls made before it stay above it.
  w->lower();
}

QTabBar* TabPanel::TabBar() const { return bar_; }
int TabPanel::Value() const { return bar_ ? bar_->currentIndex() : -1; }
void TabPanel::SetValue(int v) {
  // Out-of-range pages are ignored.
  if (bar_ && v >= 0 && v < bar_->count()) bar_->setCurrentIndex(v);
}
int TabPanel::PanelCount() const { return bar_ ? bar_->count() : 0; }
std::string TabPanel::Caption(int page) const { return bar_ ? bar_->tabText(page).toStdString() : std::string(); }
void TabPanel::AddPageControl(RectControl* c) {
  pageControls_.push_back(c);
  if (c->Widget()) c->Widget()->raise();
}
void TabPanel::UpdatePages() {
  for (auto* c : pageControls_) c->UpdateShown();
}

// ---------------------------------------------------------------- TextArea

void StyledText::SetRTFData(const std::string& rtf) {
  ApplyRtf(*edit_->document(), ReadRtf(rtf));
  // The cursor moves to the start so the view shows the text from its beginning.
  edit_->moveCursor(QTextCursor::Start);
}
std::string StyledText::Text() const { return edit_->toPlainText().toStdString(); }

TextArea::TextArea(Window* owner, std::string name, int left, int top, int width, int height)
    : RectControl(owner, std::move(name), left, top, width, height) {
  auto* e = new QTextEdit(owner->Content());
  QObject::connect(e, &QTextEdit::textChanged, e, [this] {
    // textChanged fires for SetText as well as for typing, so OnTextChange runs on both. An empty
    // callback is skipped.
    if (OnTextChange) Guard::Run(OnTextChange);
  });
  SetWidget(e);
}
QTextEdit* TextArea::Edit() const { return static_cast<QTextEdit*>(Widget()); }
std::string TextArea::Text() const { return Edit()->toPlainText().toStdString(); }
void TextArea::SetText(const std::string& t) { Edit()->setPlainText(QString::fromStdString(t)); }
void TextArea::SetReadOnly(bool r) { Edit()->setReadOnly(r); }
void TextArea::SetBorder(bool b) { Edit()->setFrameShape(b ? QFrame::StyledPanel : QFrame::NoFrame); }
void TextArea::SetScrollbars(bool horizontal, bool vertical) {
  // false turns a scroll bar off entirely; true shows it only when the text overflows.
  Edit()->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  Edit()->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
void TextArea::SetTextColor(Color c) { Edit()->setTextColor(ToQColor(c)); }
void TextArea::SetBackColor(Color c) {
  QPalette p = Edit()->palette();
  p.setColor(QPalette::Base, ToQColor(c));
  Edit()->setPalette(p);
}
::StyledText TextArea::StyledText() { return ::StyledText(Edit()); }

// ---------------------------------------------------------------- TextField

TextField::TextField(Window* owner, std::string name, int left, int top, int width, int height)
    : RectControl(owner, std::move(name), left, top, width, height) {
  auto* e = new QLineEdit(owner->Content());
  QObject::connect(e, &QLineEdit::textChanged, e, [this] {
    // As in TextArea, SetText fires this as well as typing does.
    if (OnTextChange) Guard::Run(OnTextChange);
  });
  SetWidget(e);
}
QLineEdit* TextField::Edit() const { return static_cast<QLineEdit*>(Widget()); }
std::string TextField::Text() const { return Edit()->text().toStdString(); }
void TextField::SetText(const std::string& t) { Edit()->setText(QString::fromStdString(t)); }
void TextField::SetPassword(bool p) { Edit()->setEchoMode(p ? QLineEdit::Password : QLineEdit::Normal); }

// ---------------------------------------------------------------- ProgressBar

ProgressBar::ProgressBar(Window* owner, std::string name, int left, int top, int width, int height)
    : RectControl(owner, std::move(name), left, top, width, height) {
  // QProgressBar starts with the range 0 to 100 until SetMaximum changes it.
  SetWidget(new QProgressBar(owner->Content()));
}
int ProgressBar::Value() const { return static_cast<QProgressBar*>(Widget())->value(); }
void ProgressBar::SetValue(int v) { static_cast<QProgressBar*>(Widget())->setValue(v); }
int ProgressBar::Maximum() const { return static_cast<QProgressBar*>(Widget())->maximum(); }
void ProgressBar::SetMaximum(int m) { static_cast<QProgressBar*>(Widget())->setMaximum(m); }
