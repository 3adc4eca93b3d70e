#include "framework/Picture.h"

#include <QPainter>

#include "framework/Bundle.h"

Picture::Picture(int width, int height) : image_(width, height, QImage::Format_ARGB32_Premultiplied) {
  image_.fill(Qt::transparent);
}

std::shared_ptr<Picture> Picture::Open(const std::string& path) {
  QImage img;
  if (!img.load(QString::fromStdString(path))) return nullptr;
  return std::make_shared<Picture>(std::move(img));
}

std::shared_ptr<Picture> Picture::OpenFromApp(const std::string& fileName) {
  if (fileName.empty() || fileName.find('/') != std::string::npos) return nullptr;
  return Open(Bundle::ResourcesFolder() + "/" + fileName);
}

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

void Graphics::DrawString(const std::string& text, int x, int y) {
  p_.save();
  p_.setPen(ToQColor(ForeColor));
  p_.drawText(QPointF(x, y), QString::fromStdString(text));
  p_.restore();
}
