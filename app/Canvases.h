#pragma once
// Owner-drawn canvases shared by the windows: banner, lettering, traffic light, feature icon.
#include <memory>
#include <string>

#include "framework/Controls.h"

class TrusvelCanvas : public Canvas {
public:
  using Canvas::Canvas;
  // The publisher's article page that a click on the banner opens.
  static std::string ArticleURL();
  void Event_Open() override;
  void Event_Paint(Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
};

class SchriftCalvenorCanvas : public Canvas {
public:
  using Canvas::Canvas;
  void Event_Paint(Graphics& g) override;
  void Event_Open() override;
};

class AmpelCanvas : public Canvas {
public:
  using Canvas::Canvas;
  void Event_Paint(Graphics& g) override;
  void Event_Open() override;
  std::shared_ptr<Picture> Image() const { return mImage; }
  // Stores the light and repaints, also when it is the same picture.
  void SetImage(std::shared_ptr<Picture> pic);

private:
  std::shared_ptr<Picture> mImage;
};

class IconCanvas : public Canvas {
public:
  using Canvas::Canvas;
  void Event_Open() override;
  void Event_Paint(Graphics& g) override;
  std::shared_ptr<Picture> pic;
};
