/*
 * Pairs a QImage with a lazily made painter and Graphics object that draw into it; Graphics turns
 * the framework's Color values and text settings into Qt pens and fonts. The painter must go
 * before the image is replaced or destroyed, so assignment and the destructor reset graphics_ and
 * painter_ first.
 */
#include "framework/Picture.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>

#include "framework/Bundle.h"

Picture::Picture(int width, int height) : image_(width, height, QImage::Format_ARGB32_Premultiplied) {
  // New pictures start fully transparent rather than with uninitialised pixels.
  image_.fill(Qt::transparent);
}

Picture::Picture(QImage image) : image_(std::move(image)) {}

Picture::Picture(const Picture& other) : image_(other.image_) {}

Picture& Picture::operator=(const Picture& other) {
  if (this != &other) {
    // graphics_ holds a reference to painter_, so it is destroyed first; both go before image_ is
    // overwritten.
    graphics_.reset();
    painter_.reset();
    image_ = other.image_;
  }
  return *this;
}

Picture::~Picture() {
  graphics_.reset();
  painter_.reset();
}

::Graphics& Picture::Graphics() {
  if (!graphics_) {
    // A null image gets a 1×1 surface so the painter has a valid device.
    if (image_.isNull()) image_ = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    painter_ = std::make_unique<QPainter>(&image_);
    graphics_ = std::make_unique<::Graphics>(*painter_, image_.width(), image_.height());
  }
  return *graphics_;
}

std::shared_ptr<Picture> Picture::Open(const std::string& path) {
  QImage img;
  if (!img.load(QString::fromStdString(path))) return nullptr;
  return std::make_shared<Picture>(std::move(img));
}

std::shared_ptr<Picture> Picture::OpenFromApp(const std::string& fileName) {
  // Names with a slash are refused, so lookups stay inside the resources folder.
  if (fileName.empty() || fileName.find('/') != std::string::npos) return nullptr;
  return Open(Bundle::ResourcesFolder() + "/" + fileName);
}

// Colors are packed as 0xRRGGBB: 0x336699 gives red 0x33, green 0x66, blue 0x99.
static QColor ToQColor(Color c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

void Graphics::FillRect(int left, int top, int width, int height) {
  if (width <= 0 || height <= 0) return;
  p_.fillRect(QRect(left, top, width, height), ToQColor(ForeColor));
}

void Graphics::DrawRect(int left, int top, int width, int height) {
  if (width <= 0 || height <= 0) return;
  p_.save();
  p_.setPen(ToQColor(ForeColor));
  p_.setBrush(Qt::NoBrush);
  // The half-pixel offset and size minus one keep the outline inside: DrawRect(0, 0, 10, 10)
  // strokes pixels 0 through 9.
  p_.drawRect(QRectF(left + 0.5, top + 0.5, width - 1, height - 1));
  p_.restore();
}

void Graphics::DrawPicture(const std::shared_ptr<Picture>& pic, int left, int top, int width, int height,
                           int srcLeft, int srcTop, int srcWidth, int srcHeight) {
  if (!pic || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return;
  p_.save();
  p_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p_.drawImage(QRectF(left, top, width, height), pic->Image(), QRectF(srcLeft, srcTop, srcWidth, srcHeight));
  p_.restore();
}

void Graphics::DrawPicture(const std::shared_ptr<Picture>& pic, int left, int top) {
  if (pic) DrawPicture(pic, left, top, pic->Width(), pic->Height(), 0, 0, pic->Width(), pic->Height());
}

QFont Graphics::TextFontValue() const {
  QFont f = p_.font();
  if (!TextFont.empty() && TextFont != "System") f.setFamily(QString::fromStdString(TextFont));
  else f.setFamily(QGuiApplication::font().family());
  // Sizes are layout points, one pixel each, as the controls' positions are.
  if (TextSize > 0) f.setPixelSize(static_cast<int>(TextSize + 0.5));
  else f.setPointSizeF(QGuiApplication::font().pointSizeF());
  f.setBold(Bold);
  f.setItalic(Italic);
  return f;
}

void Graphics::DrawString(const std::string& text, int x, int y) {
  p_.save();
  p_.setPen(ToQColor(ForeColor));
  p_.setFont(TextFontValue());
  p_.drawText(QPointF(x, y), QString::fromStdString(text));
  p_.restore();
}

double Graphics::StringWidth(const std::string& text) const {
  QFontMetricsF fm(TextFontValue(), p_.device());
  return fm.horizontalAdvance(QString::fromStdString(text));
}

double Graphics::StringHeight(const std::string& text, double wrapWidth) const {
  QFontMetricsF fm(TextFontValue(), p_.device());
  QString s = QString::fromStdString(text);
  // An empty string still reports one line's height.
  if (s.isEmpty()) return fm.height();
  int flags = Qt::AlignLeft | Qt::AlignTop;
  // Without a wrap width the layout is effectively unbounded, so only explicit line breaks add
  // lines.
  double width = 1e9;
  if (wrapWidth > 0) {
    flags |= Qt::TextWordWrap;
    width = wrapWidth;
  }
  return std::ceil(fm.boundingRect(QRectF(0, 0, width, 1e9), flags, s).height());
}
