#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>

#include "app/Pictures.h"
#include "pictures/TestBundle.h"

namespace fs = std::filesystem;

namespace {
struct AccessorCase {
  std::shared_ptr<Picture> (*accessor)();
  const char* file;
  int width, height;  // of the picture the build draws
};

const AccessorCase kAccessors[] = {
    {AirdropIcon, "AirdropIcon.png", 100, 100},
    {anrufe_icon, "anrufe_icon.png", 100, 100},
    {handoff_icon, "handoff_icon.png", 100, 100},
    {hotspot_icon, "hotspot_icon.png", 100, 100},
    {icloud_drive_icon, "icloud_drive_icon.png", 100, 100},
    {sms_icon, "sms_icon.png", 100, 100},
    {Anzeigebalken_gelb, "Anzeigebalken_gelb.png", 266, 36},
    {Anzeigebalken_grun, "Anzeigebalken_grun.png", 266, 36},
    {Anzeigebalken_rot, "Anzeigebalken_rot.png", 266, 36},
    {button_fragezeichen, "button_fragezeichen.png", 26, 26},
    {applePay, "applePay.png", 100, 100},
    {Siri, "Siri.png", 100, 100},
    {AutoUnlockIcon, "AutoUnlockIcon.png", 100, 100},
    {HEVCCodec, "HEVC-Codec.png", 100, 100},
    {ExternalGraphics, "ExternalGraphics.png", 100, 100},
    {APFS, "APFS.png", 100, 100},
    {vevovo_header_grafik_1280x116_v1, "vevovo_header_grafik_1280x116_v1.png", 1280, 116},
    {vevovo_schriftzug_1280x91_v1, "vevovo_schriftzug_1280x91_v1.png", 1280, 91},
};
}  // namespace

// The caches live for the run, so the whole life of every accessor is told in this one test:
// missing (nil, tried again), near misses of the name (not found), present (loaded, the same picture
// on every call), and removed again (still the cached picture).
TEST(PictureAccessors, LoadOnFirstSuccessAndKeepThePicture) {
  TestBundle bundle;
  bundle.Use();
  // Named like the accessor, without the hyphen of "HEVC-Codec.png": never the one HEVCCodec loads.
  fs::copy_file(TestBundle::BuiltResources() / "HEVC-Codec.png", bundle.Resources() / "HEVCCodec.png");
  for (const auto& c : kAccessors) {
    SCOPED_TRACE(c.file);
    const fs::path built = TestBundle::BuiltResources() / c.file;
    ASSERT_TRUE(fs::exists(built)) << "the build did not draw it";

    EXPECT_EQ(c.accessor(), nullptr);
    EXPECT_EQ(c.accessor(), nullptr) << "a failed load is tried again and fails again";

    // Near misses are not found: another case, another extension.
    std::string lower = c.file;
    for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    if (lower != c.file) fs::copy_file(built, bundle.Resources() / lower);
    fs::copy_file(built, bundle.Resources() / (std::string(c.file) + ".bak"));
    EXPECT_EQ(c.accessor(), nullptr);

    fs::copy_file(built, bundle.Resources() / c.file);
    auto first = c.accessor();
    ASSERT_NE(first, nullptr) << "loads once the file is there";
    EXPECT_EQ(first->Width(), c.width);
    EXPECT_EQ(first->Height(), c.height);
    EXPECT_EQ(c.accessor(), first) << "the same picture object, not a copy";

    fs::remove(bundle.Resources() / c.file);
    EXPECT_EQ(c.accessor(), first) << "a loaded picture never touches the disk again";
  }
  Bundle::SetExecutablePathForTesting("");
}
