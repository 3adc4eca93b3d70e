#pragma once
// Pictures and drawing.
#include <cstdint>
#include <memory>
#include <string>

#include <QFont>
#include <QImage>

class QPainter;
class Graphics;

class Picture {
public:
  // A new transparent picture of that many pixels.
  Picture(int width, int height);
  explicit Picture(QImage image);
  ~Picture();
  // Copies take the pixels only; each picture makes its own graphics context.
  Picture(const Picture& other);
  Picture& operator=(const Picture& other);

  // Loads the picture file of that name from the bundle's resources; nil when it is
  // missing or cannot be read.
  static std::shared_ptr<Picture> OpenFromApp(const std::string& fileName);
  // Loads a picture file; nil when it is missing or cannot be read.
  static std::shared_ptr<Picture> Open(const std::string& path);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  const QImage& Image() const { return image_; }
  QImage& Image() { return image_; }

  // The picture's own graphics context, made on first use and kept while the picture lives.
  ::Graphics& Graphics();

private:
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<::Graphics> graphics_;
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

  // Text settings used by DrawString and the measuring calls. An empty or "System" font
  // name is the system font; a size of 0 the system's default size (points).
  std::string TextFont;
  double TextSize = 0;
  bool Bold = false, Italic = false;
  // Width of text on one line.
  double StringWidth(const std::string& text) const;
  // Height that text takes when it is wrapped at wrapWidth (0 or less: no wrapping).
  double StringHeight(const std::string& text, double wrapWidth) const;
  QPainter& Painter() { return p_; }

private:
  QFont TextFontValue() const;
  QPainter& p_;
  int width_, height_;
};
