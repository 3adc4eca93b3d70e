#pragma once
// Pictures and drawing.
#include <cstdint>
#include <memory>
#include <string>

#include <QImage>

class QPainter;

class Picture {
public:
  // A new transparent picture of that many pixels.
  Picture(int width, int height);
  explicit Picture(QImage image) : image_(std::move(image)) {}

  // Loads the picture file of that name from the bundle's resources; nil when it is
  // missing or cannot be read.
  static std::shared_ptr<Picture> OpenFromApp(const std::string& fileName);
  // Loads a picture file; nil when it is missing or cannot be read.
  static std::shared_ptr<Picture> Open(const std::string& path);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  const QImage& Image() const { return image_; }
  QImage& Image() { return image_; }

private:
  QImage image_;
};

// Colours are 0xRRGGBB.
using Color = std::uint32_t;

class Graphics {
public:
  Graphics(QPainter& painter, int width, int height) : p_(painter), width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  Color ForeColor = 0;
  void FillRect(int left, int top, int width, int height);
  void DrawRect(int left, int top, int width, int height);
  // Draws the source rectangle of pic into the destination rectangle, scaled; nothing for nil.
  void DrawPicture(const std::shared_ptr<Picture>& pic, int left, int top, int width, int height,
                   int srcLeft, int srcTop, int srcWidth, int srcHeight);
  void DrawPicture(const std::shared_ptr<Picture>& pic, int left, int top);
  void DrawString(const std::string& text, int x, int y);
  QPainter& Painter() { return p_; }

private:
  QPainter& p_;
  int width_, height_;
};
