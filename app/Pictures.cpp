/*
 * Defines one accessor per picture file through PICTURE_ACCESSOR. Each accessor keeps its own
 * function-local shared pointer and fills it through Cached, so every call after a successful load
 * returns the same picture object.
 */
#include "app/Pictures.h"

namespace {
// A successful load is kept for the run; a failed one is tried again on the next call.
std::shared_ptr<Picture> Cached(std::shared_ptr<Picture>& pic, const char* fileName) {
  if (!pic) pic = Picture::OpenFromApp(fileName);
  return pic;
}
}  // namespace

// Expands to a function called name with its own static pointer, so each file is loaded
// independently. The generated names must match the declarations in Pictures.h.
#define PICTURE_ACCESSOR(name, file)      \
  std::shared_ptr<Picture> name() {       \
    static std::shared_ptr<Picture> pic;  \
    return Cached(pic, file);             \
  }

PICTURE_ACCESSOR(AirdropIcon, "AirdropIcon.png")
PICTURE_ACCESSOR(anrufe_icon, "anrufe_icon.png")
PICTURE_ACCESSOR(handoff_icon, "handoff_icon.png")
PICTURE_ACCESSOR(hotspot_icon, "hotspot_icon.png")
PICTURE_ACCESSOR(icloud_drive_icon, "icloud_drive_icon.png")
PICTURE_ACCESSOR(sms_icon, "sms_icon.png")
PICTURE_ACCESSOR(Anzeigebalken_gelb, "Anzeigebalken_gelb.png")
PICTURE_ACCESSOR(Anzeigebalken_grun, "Anzeigebalken_grun.png")
PICTURE_ACCESSOR(Anzeigebalken_rot, "Anzeigebalken_rot.png")
PICTURE_ACCESSOR(button_fragezeichen, "button_fragezeichen.png")
PICTURE_ACCESSOR(applePay, "applePay.png")
PICTURE_ACCESSOR(Siri, "Siri.png")
PICTURE_ACCESSOR(AutoUnlockIcon, "AutoUnlockIcon.png")
PICTURE_ACCESSOR(HEVCCodec, "HEVC-Codec.png")
PICTURE_ACCESSOR(ExternalGraphics, "ExternalGraphics.png")
PICTURE_ACCESSOR(APFS, "APFS.png")
PICTURE_ACCESSOR(vevovo_header_grafik_1280x116_v1, "vevovo_header_grafik_1280x116_v1.png")
PICTURE_ACCESSOR(vevovo_schriftzug_1280x91_v1, "vevovo_schriftzug_1280x91_v1.png")
