/*
 * Declares one accessor per picture file. Each returns a shared pointer that is nil while the file
 * cannot be opened, so callers check it before drawing, as DrawScaled and
 * TrusvelCanvas::Event_Paint do.
 */
#pragma once
// The program's pictures, each loaded from the bundle on first use and kept for the run.
#include <memory>

#include "framework/Picture.h"

std::shared_ptr<Picture> AirdropIcon();
std::shared_ptr<Picture> anrufe_icon();
std::shared_ptr<Picture> handoff_icon();
std::shared_ptr<Picture> hotspot_icon();
std::shared_ptr<Picture> icloud_drive_icon();
std::shared_ptr<Picture> sms_icon();
std::shared_ptr<Picture> Anzeigebalken_gelb();
std::shared_ptr<Picture> Anzeigebalken_grun();
std::shared_ptr<Picture> Anzeigebalken_rot();
std::shared_ptr<Picture> button_fragezeichen();
std::shared_ptr<Picture> applePay();
std::shared_ptr<Picture> Siri();
std::shared_ptr<Picture> AutoUnlockIcon();
std::shared_ptr<Picture> HEVCCodec();
std::shared_ptr<Picture> ExternalGraphics();
std::shared_ptr<Picture> APFS();
std::shared_ptr<Picture> vevovo_header_grafik_1280x116_v1();
std::shared_ptr<Picture> vevovo_schriftzug_1280x91_v1();
