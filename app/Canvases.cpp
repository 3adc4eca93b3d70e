/*
 * Paints the shared canvases. Each one draws a picture stretched over its whole area. The banner
 * also fills the strip beyond its drawn width and opens the article page when clicked. A missing
 * picture draws nothing.
 */
#include "app/Canvases.h"

#include <Deployment.h>

#include "app/Pictures.h"
#include "framework/System.h"

namespace {
// Maps the whole picture onto the whole canvas, so the aspect ratio follows the canvas. A nil
// picture leaves the canvas unpainted.
void DrawScaled(Graphics& g, const std::shared_ptr<Picture>& pic) {
  if (pic) g.DrawPicture(pic, 0, 0, g.Width(), g.Height(), 0, 0, pic->Width(), pic->Height());
}
}  // namespace

std::string TrusvelCanvas::ArticleURL() {
  return std::string("https://") + Deployment::ArticleHost + "/a/ist-ihr-mac-fit-fuer-macos-10-13-high-sierra,3437554";
}

void TrusvelCanvas::Event_Open() {
  SetBackdrop(nullptr);
  LockLeft = true;
  LockTop = true;
  LockRight = true;
  // Left, top and right locks make the banner follow the window's width while keeping its height.
  LockBottom = false;
  SetMouseCursor(Cursor::FingerPointer);
}

void TrusvelCanvas::Event_Paint(Graphics& g) {
  g.ForeColor = 0x000000;
  // Fills everything right of x 640, where the banner picture ends, so a wider window shows no
  // unpainted strip.
  g.FillRect(640, 0, g.Width(), g.Height());
  auto banner = vevovo_header_grafik_1280x116_v1();
  if (!banner) return;
  g.DrawPicture(banner, 0, 0, 640, 58, 0, 0, banner->Width(), banner->Height());
}

bool TrusvelCanvas::Event_MouseDown(int, int) { return true; }

// The page opens on release of the mouse; Event_MouseDown returns true for every press.
void TrusvelCanvas::Event_MouseUp(int, int) { ShowURL(ArticleURL()); }

void SchriftCalvenorCanvas::Event_Open() { SetBackdrop(nullptr); }

void SchriftCalvenorCanvas::Event_Paint(Graphics& g) { DrawScaled(g, vevovo_schriftzug_1280x91_v1()); }

void AmpelCanvas::Event_Open() { SetBackdrop(nullptr); }

void AmpelCanvas::Event_Paint(Graphics& g) { DrawScaled(g, mImage); }

void AmpelCanvas::SetImage(std::shared_ptr<Picture> p) {
  mImage = std::move(p);
  Invalidate(true);
}

void IconCanvas::Event_Open() {
  // Takes over the picture set as backdrop (FeatureTab sets one per icon) and clears the backdrop,
  // so Event_Paint draws it scaled to the canvas.
  pic = Backdrop();
  SetBackdrop(nullptr);
}

void IconCanvas::Event_Paint(Graphics& g) { DrawScaled(g, pic); }
