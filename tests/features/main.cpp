/*
 * Test entry point: it starts the runtime and GoogleTest, loads the bundle plugins, then builds a
 * temporary app bundle whose Resources folder holds one small image per picture name and points
 * Bundle at it before running all tests. The QTemporaryDir lives in main until RUN_ALL_TESTS
 * returns, so the pictures exist for every test and are removed at exit.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

#include "framework/Bundle.h"
#include "common/Plugins.h"
#include "framework/Runtime.h"

namespace {
// Each picture of the program as a small image of its own colour, so that a test can tell
// a loaded picture from a missing one.
bool MakePictureBundle(const QTemporaryDir& dir) {
  const char* files[] = {"AirdropIcon.png", "anrufe_icon.png", "handoff_icon.png", "hotspot_icon.png",
                         "icloud_drive_icon.png", "sms_icon.png", "Anzeigebalken_gelb.png",
                         "Anzeigebalken_grun.png", "Anzeigebalken_rot.png", "button_fragezeichen.png",
                         "applePay.png", "Siri.png", "AutoUnlockIcon.png", "HEVC-Codec.png",
                         "ExternalGraphics.png", "APFS.png", "vevovo_header_grafik_1280x116_v1.png",
                         "vevovo_schriftzug_1280x91_v1.png"};
  QDir root(dir.path());
  if (!root.mkpath("Calvenor.app/Contents/MacOS") || !root.mkpath("Calvenor.app/Contents/Resources")) return false;
  // The hue advances by 19 each file, wrapping at 360; the 18 files get hues 0, 19, ... 323, all
  // different, so no two pictures have the same colour.
  int hue = 0;
  for (const char* f : files) {
    QImage img(8, 8, QImage::Format_ARGB32);
    img.fill(QColor::fromHsv(hue, 200, 200));
    hue = (hue + 19) % 360;
    if (!img.save(root.filePath(QString("Calvenor.app/Contents/Resources/") + f))) return false;
  }
  // Bundle is given an executable path inside Contents/MacOS; the program's file itself is never
  // written.
  Bundle::SetExecutablePathForTesting(root.filePath("Calvenor.app/Contents/MacOS/Calvenor").toStdString());
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  Runtime::Init(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  LoadBundlePlugins();
  QTemporaryDir dir;
  // If the folder or any image cannot be made, no test runs and the process exits with 1.
  if (!dir.isValid() || !MakePictureBundle(dir)) {
    std::fprintf(stderr, "cannot create the picture bundle\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
