/*
 * Runs the check tests against a throwaway app bundle in a temporary folder, which holds
 * solid-colour pictures, and against a fake root whose os-release file sets the reported OS
 * version.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "CheckFixture.h"
#include "common/Plugins.h"
#include "framework/Bundle.h"
#include "framework/System.h"

namespace {
// Points at the folder that main owns on its stack, so the helpers below work only while main
// runs.
QTemporaryDir* gDir;

void WritePicture(const QString& name, QColor c) {
  QImage img(26, 26, QImage::Format_ARGB32);
  img.fill(c);
  img.save(gDir->path() + "/Calvenor.app/Contents/Resources/" + name);
}
}  // namespace

std::string TestBundleRoot() { return gDir->path().toStdString(); }

void UseOsVersion(const std::string& versionId) {
  QDir().mkpath(gDir->path() + "/root/etc");
  QFile f(gDir->path() + "/root/etc/os-release");
  // Truncate drops the VERSION_ID of an earlier call; an empty version writes none.
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write("NAME=\"Test\"\n");
  if (!versionId.empty()) f.write(("VERSION_ID=\"" + versionId + "\"\n").c_str());
  f.close();
  System::SetGestaltRootForTesting(gDir->path().toStdString() + "/root");
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  Runtime::Init(argc, argv);
  LoadBundlePlugins();
  QTemporaryDir dir;
  // Main owns the folder, which QTemporaryDir removes when main returns after RUN_ALL_TESTS.
  gDir = &dir;
  QDir().mkpath(dir.path() + "/Calvenor.app/Contents/Resources");
  QDir().mkpath(dir.path() + "/Calvenor.app/Contents/MacOS");
  WritePicture("Anzeigebalken_grun.png", Qt::green);
  WritePicture("Anzeigebalken_gelb.png", Qt::yellow);
  WritePicture("Anzeigebalken_rot.png", Qt::red);
  WritePicture("button_fragezeichen.png", Qt::blue);
  Bundle::SetExecutablePathForTesting(dir.path().toStdString() + "/Calvenor.app/Contents/MacOS/Calvenor");
  return RUN_ALL_TESTS();
}
