// Saves pictures of the about box and of the shared canvases for a look by eye:
//   pictures_screenshots <output folder>   (run with QT_QPA_PLATFORM=offscreen, CALVENOR_BUNDLE set)
#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

#include "app/AboutWindow.h"
#include "app/App.h"
#include "app/Canvases.h"
#include "app/Pictures.h"
#include "framework/Bundle.h"
#include "framework/Runtime.h"

namespace {
// Showcase puts the shared canvases on one window at fixed pixel rectangles, so a single grab
// shows all of them.
class Showcase : public Window {
public:
  Showcase() {
    Layout l;
    l.Title = "Calvenor";
    l.Width = 640;
    l.Height = 330;
    l.MenuBarVisible = false;
    ApplyLayout(l);
    Add<TrusvelCanvas>("Canvas1", 0, 0, 640, 58);
    Add<SchriftCalvenorCanvas>("Canvas3", 157, 70, 320, 22);
    // The three bar pictures go in rows 32 pixels apart: row i sits at y = 110 + 32·i, so at 110,
    // 142 and 174. Each 13×13 canvas beside a row sits 3 pixels lower.
    std::shared_ptr<Picture> (*lights[])() = {Anzeigebalken_grun, Anzeigebalken_gelb, Anzeigebalken_rot};
    for (int i = 0; i < 3; ++i) {
      Add<AmpelCanvas>("o", 440, 110 + i * 32, 133, 18)->SetImage(lights[i]());
      Add<Canvas>("h", 597, 113 + i * 32, 13, 13)->SetBackdrop(button_fragezeichen());
    }
    std::shared_ptr<Picture> (*icons[])() = {APFS, HEVCCodec, ExternalGraphics, Siri, AutoUnlockIcon, applePay,
                                             anrufe_icon, sms_icon, handoff_icon, hotspot_icon, AirdropIcon,
                                             icloud_drive_icon};
    // Twelve icons in two rows of six: icon i goes to x = 40 + 60·(i % 6), y = 210 + 60·(i / 6).
    // For example, i = 7 lands at x 100, y 270.
    for (int i = 0; i < 12; ++i)
      Add<IconCanvas>("f", 40 + (i % 6) * 60, 210 + (i / 6) * 60, 50, 50)->SetBackdrop(icons[i]());
  }
};

// Prints the outcome for every file and returns it, so main can fold both saves into the exit
// code.
bool Save(const QPixmap& p, const QString& path) {
  bool ok = p.save(path);
  std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  Runtime::Init(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  // Without the variable the default bundle lookup stays in place. With it, resources are looked
  // up as if the executable ran inside that folder.
  if (const char* b = std::getenv("CALVENOR_BUNDLE"))
    Bundle::SetExecutablePathForTesting(std::string(b) + "/MacOS/Calvenor");
  Runtime::RegisterApplication(std::make_shared<App>());

  auto about = AboutWindow::Get();
  auto show = Window::New<Showcase>();
  show->Resize(700, 330);
  // Lets the resize and the first layout of both windows take effect before their widgets are
  // grabbed.
  QApplication::processEvents();
  bool ok = Save(about->Widget()->grab(), QDir(out).filePath("about.png"));
  // &= keeps a failed first save, so the program exits with 1 if either picture could not be
  // written.
  ok &= Save(show->Widget()->grab(), QDir(out).filePath("canvases.png"));
  about->Close();
  show->Close();
  QApplication::processEvents();
  return ok ? 0 : 1;
}
