/*
 * Tests the program's custom canvases by rendering them off screen at a chosen device pixel ratio
 * and checking pixels. CanvasWindow places one of each canvas, and the fixture creates it anew for
 * each test from the built bundle's pictures, closing it and clearing the URL hook afterwards.
 * Settle, Transparent and Near are the helpers the pixel checks rely on.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/Canvases.h"
#include "app/Pictures.h"
#include "framework/System.h"
#include "framework/Window.h"
#include "pictures/TestBundle.h"

namespace {

// A window that carries one of each canvas, as the program's windows place them.
class CanvasWindow : public Window {
public:
  CanvasWindow() {
    Layout l;
    l.Width = 640;
    l.Height = 200;
    l.MenuBarVisible = false;
    ApplyLayout(l);
    Banner = Add<TrusvelCanvas>("Canvas1", 0, 0, 640, 58);
    Lettering = Add<SchriftCalvenorCanvas>("Canvas3", 157, 70, 320, 22);
    Light = Add<AmpelCanvas>("oCPU", 440, 100, 133, 18);
    Icon = Add<IconCanvas>("fAPFS", 40, 130, 50, 50);
    // Only Icon gets a backdrop; EmptyIcon has none, which the icon test uses to check that an
    // icon without a picture draws nothing.
    Icon->SetBackdrop(APFS());
    EmptyIcon = Add<IconCanvas>("fNone", 100, 130, 50, 50);
  }
  TrusvelCanvas* Banner;
  SchriftCalvenorCanvas* Lettering;
  AmpelCanvas* Light;
  IconCanvas* Icon;
  IconCanvas* EmptyIcon;
};

class Canvases : public ::testing::Test {
protected:
  void SetUp() override {
    TestBundle::UseBuilt();
    // Failing here stops each test with a clear message when the built bundle lacks the banner,
    // rather than in pixel comparisons later.
    ASSERT_NE(vevovo_header_grafik_1280x116_v1(), nullptr) << "the built bundle has no banner";
    w = Window::New<CanvasWindow>();
  }
  void TearDown() override {
    w->Close();
    // The hook is cleared even when a test never set it, so a capture lambda that refers to a
    // finished test's locals is not called later.
    SetShowURLHookForTesting(nullptr);
  }
  std::shared_ptr<CanvasWindow> w;
};

// Delivers every pending event, repaints included.
void Settle() {
  // Several passes deliver events posted while earlier ones are handled, such as repaints
  // scheduled by an update; five is only an upper bound.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Checks the alpha of every pixel; an image with no pixels counts as transparent.
bool Transparent(const QImage& img) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) != 0) return false;
  return true;
}

// Compares colour channels only, allowing a difference of 2 per channel for rounding in rendering
// and conversion; alpha is ignored.
bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
         std::abs(qBlue(a) - qBlue(b)) <= 2;
}

}  // namespace

// At two device pixels per point the 1280 x 116 banner lands pixel for pixel in the left 640
// points (sharp and never stretched), and everything to its right is black.
TEST_F(Canvases, BannerKeepsItsSizeInAWiderWindowAndBlackFillsTheRest) {
  // 700 points at ratio 2.0 give 1400 device pixels across, and the 58-point height gives 116, the
  // banner's own height.
  w->Resize(700, 200);
  ASSERT_EQ(w->Banner->Width(), 700) << "the banner canvas follows the window's width";
  QImage img = w->Banner->Render(2.0).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(img.size(), QSize(1400, 116));
  const QImage banner = vevovo_header_grafik_1280x116_v1()->Image().convertToFormat(QImage::Format_ARGB32);
  int mismatches = 0;
  // Samples every 5th row and 7th column at equal coordinates in both images, so any scaling or
  // offset of the banner shows up as mismatches.
  for (int y = 0; y < 116; y += 5)
    for (int x = 0; x < 1280; x += 7)
      if (!Near(img.pixel(x, y), banner.pixel(x, y))) ++mismatches;
  EXPECT_EQ(mismatches, 0);
  // Columns 1280 to 1399 lie right of the banner and must be exactly black.
  for (int y = 0; y < 116; ++y)
    for (int x = 1280; x < 1400; ++x) ASSERT_EQ(img.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
}

TEST_F(Canvases, AClickAnywhereOnTheBannerOpensTheArticle) {
  std::vector<std::string> opened;
  SetShowURLHookForTesting([&](const std::string& url) { opened.push_back(url); });
  w->Resize(700, 200);
  // The points cover the left edge, the middle and 680, which is right of the banner's 640 points,
  // so the black fill opens the same URL.
  for (QPoint at : {QPoint(5, 5), QPoint(320, 30), QPoint(680, 50)})
    QTest::mouseClick(w->Banner->Widget(), Qt::LeftButton, {}, at);
  ASSERT_EQ(opened.size(), 3u);
  for (const auto& url : opened) EXPECT_EQ(url, TrusvelCanvas::ArticleURL());
  // rfind from position 0 checks only the prefix.
  EXPECT_EQ(TrusvelCanvas::ArticleURL().rfind("https://", 0), 0u);
  EXPECT_NE(TrusvelCanvas::ArticleURL().find("/a/ist-ihr-mac-fit-fuer-macos-10-13-high-sierra,3437554"),
            std::string::npos);
}

TEST_F(Canvases, SettingALightRepaintsEvenWhenItIsTheSameOne) {
  auto green = Anzeigebalken_grun();
  ASSERT_NE(green, nullptr);
  EXPECT_TRUE(Transparent(w->Light->Render())) << "no light before a test sets one";

  w->Light->SetImage(green);
  // Waits for the first paint, then settles and records the count; a second settle confirms
  // nothing else repaints.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->Light->PaintCount() > 0; }));
  Settle();
  int before = w->Light->PaintCount();
  Settle();
  ASSERT_EQ(w->Light->PaintCount(), before) << "nothing else repaints the light";
  // Setting the same picture again must still raise the paint count, so the setter repaints
  // without comparing with the current picture.
  w->Light->SetImage(green);
  Settle();
  EXPECT_GT(w->Light->PaintCount(), before);
  EXPECT_EQ(w->Light->Image(), green);
  EXPECT_FALSE(Transparent(w->Light->Render()));

  w->Light->SetImage(nullptr);
  EXPECT_EQ(w->Light->Image(), nullptr);
  EXPECT_TRUE(Transparent(w->Light->Render())) << "a cleared light shows nothing";
}

// The three lights differ in colour and in how far the bar is filled.
TEST_F(Canvases, TheThreeLightsAreToldApart) {
  struct Sample {
    std::shared_ptr<Picture> pic;
    bool redDominant, greenDominant, filledAtRight;
  };
  // Green has weak red, strong green and a filled right end; yellow has strong red and green and
  // an empty right end; red has only strong red.
  const Sample samples[] = {{Anzeigebalken_grun(), false, true, true},
                            {Anzeigebalken_gelb(), true, true, false},
                            {Anzeigebalken_rot(), true, false, false}};
  for (const auto& s : samples) {
    ASSERT_NE(s.pic, nullptr);
    const QImage img = s.pic->Image().convertToFormat(QImage::Format_ARGB32);
    QRgb fill = img.pixel(70, 26);  // lower half, right of the symbol
    EXPECT_EQ(qRed(fill) > 150, s.redDominant);
    EXPECT_EQ(qGreen(fill) > 120, s.greenDominant);
    QRgb end = img.pixel(240, 26);
    // A pixel counts as filled when red or green differs from blue by more than 60; a part where
    // the channels are close fails this.
    bool saturated = std::abs(qRed(end) - qBlue(end)) > 60 || std::abs(qGreen(end) - qBlue(end)) > 60;
    EXPECT_EQ(saturated, s.filledAtRight);
  }
}

TEST_F(Canvases, IconTakesItsPictureFromTheBackdropWhenItOpens) {
  // The picture comes from the backdrop set in the constructor, while Backdrop itself is null
  // afterwards.
  EXPECT_EQ(w->Icon->pic, APFS());
  EXPECT_EQ(w->Icon->Backdrop(), nullptr) << "the framework draws no backdrop under the icon";
  EXPECT_FALSE(Transparent(w->Icon->Render()));
  EXPECT_EQ(w->EmptyIcon->pic, nullptr);
  EXPECT_TRUE(Transparent(w->EmptyIcon->Render()));
}

// The lettering fills its canvas whatever the canvas's size (320 x 22 and 310 x 22).
TEST_F(Canvases, LetteringIsSqueezedIntoItsCanvas) {
  // At ratio 4.0 a 320 x 22 canvas renders as 1280 x 88 pixels, so the left edge must be under 64
  // and the right edge over 1216.
  for (int width : {320, 310}) {
    w->Lettering->SetBounds(157, 70, width, 22);
    QImage img = w->Lettering->Render(4.0).convertToFormat(QImage::Format_ARGB32);
    // Starting left at the width and right at -1 makes a fully transparent render fail both
    // expectations.
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qAlpha(img.pixel(x, y)) > 0) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    // The drawn line spans nearly the whole picture width, so nearly the whole canvas.
    EXPECT_LT(left, img.width() / 20) << width;
    EXPECT_GT(right, img.width() * 19 / 20) << width;
  }
}
