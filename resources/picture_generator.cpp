// Draws the program's pictures into the folder given as the first argument.
// Icons are drawn at twice their size in points, so they stay sharp on high-density screens.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Fallback family names, used when the font files cannot be registered. Both start as the same
// family, so bold then comes only from setBold in Font.
QString gSans = "DejaVu Sans";
QString gSansBold = "DejaVu Sans";

// Each global is replaced only when its file loaded (id >= 0) and reports at least one family. A
// missing file leaves the fallback name, and text then depends on the system's installed fonts.
void LoadFonts() {
  const char* dir = "/usr/share/fonts/truetype/dejavu/";
  int regular = QFontDatabase::addApplicationFont(QString(dir) + "DejaVuSans.ttf");
  int bold = QFontDatabase::addApplicationFont(QString(dir) + "DejaVuSans-Bold.ttf");
  if (regular >= 0 && !QFontDatabase::applicationFontFamilies(regular).isEmpty())
    gSans = QFontDatabase::applicationFontFamilies(regular).first();
  if (bold >= 0 && !QFontDatabase::applicationFontFamilies(bold).isEmpty())
    gSansBold = QFontDatabase::applicationFontFamilies(bold).first();
}

QFont Font(double pixelSize, bool bold) {
  QFont f(bold ? gSansBold : gSans);
  // Pixel sizes are whole numbers, so a fractional size rounds to the nearest integer; 19.5
  // becomes 20.
  f.setPixelSize(int(std::lround(pixelSize)));
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

QImage NewImage(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  // A newly constructed QImage holds uninitialised pixels, so it is cleared to transparent before
  // any drawing.
  img.fill(Qt::transparent);
  return img;
}

void Prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

bool Save(const QString& dir, const QString& name, const QImage& img) {
  QString path = QDir(dir).filePath(name);
  // The image is converted to straight ARGB32 before writing the PNG. On failure the path is
  // printed and false returned, and main keeps going with the remaining pictures.
  if (!img.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- traffic lights

enum class Light { Green, Yellow, Red };

QImage TrafficLight(Light light) {
  const int w = 266, h = 36;
  QImage img = NewImage(w, h);
  QPainter p(&img);
  Prepare(p);
  // The track is inset 1 px at the sides and 2 px at top and bottom, giving a 264×32 track with an
  // end radius of 16.
  QRectF track(1, 2, w - 2, h - 4);
  const qreal radius = track.height() / 2;

  // Empty track, then a level that tells the lights apart without colour: full, two thirds, one third.
  p.setPen(QPen(QColor(0xB8, 0xBE, 0xC6), 2));
  p.setBrush(QColor(0xE6, 0xE9, 0xED));
  p.drawRoundedRect(track, radius, radius);

  QColor top, bottom;
  double level = 1.0;
  switch (light) {
    case Light::Green: top = QColor(0x5C, 0xD6, 0x6A); bottom = QColor(0x1E, 0x9E, 0x3A); level = 1.0; break;
    case Light::Yellow: top = QColor(0xFF, 0xD8, 0x4D); bottom = QColor(0xE8, 0xA8, 0x00); level = 2.0 / 3; break;
    case Light::Red: top = QColor(0xF2, 0x6B, 0x5E); bottom = QColor(0xC6, 0x22, 0x1A); level = 1.0 / 3; break;
  }
  // The width is track.width() × level, but at least track.height(), so the rounded ends never
  // overlap. Green gives 264, yellow 176 and red 88.
  QRectF fill(track.left(), track.top(), std::max(track.height(), track.width() * level), track.height());
  QLinearGradient g(0, fill.top(), 0, fill.bottom());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  // The outline is a darkened bottom colour, so it stays distinct from the gradient's lower edge.
  p.setPen(QPen(bottom.darker(115), 2));
  p.setBrush(g);
  p.drawRoundedRect(fill, radius, radius);
  // Gloss on the upper half.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 60));
  // The gloss is inset 6 px at each side and 3 px from the top. Its height is half the fill minus
  // 3, which is 13 px for a 32 px fill.
  p.drawRoundedRect(QRectF(fill.left() + 6, fill.top() + 3, fill.width() - 12, fill.height() / 2 - 3), 6, 6);

  // Symbol at the left end: a tick, an exclamation mark or a cross.
  const QPointF c(fill.left() + 20, h / 2.0);
  QPen pen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  switch (light) {
    case Light::Green: {
      QPainterPath tick;
      tick.moveTo(c + QPointF(-8, 0));
      tick.lineTo(c + QPointF(-2.5, 6));
      tick.lineTo(c + QPointF(8.5, -7));
      p.drawPath(tick);
      break;
    }
    case Light::Yellow:
      // With round caps of width 4.5 the bar reaches 2.25 px past its ends, to c.y + 5.25. The dot
      // spans c.y + 5.9 to c.y + 11.1, which leaves a visible gap.
      p.drawLine(c + QPointF(0, -9), c + QPointF(0, 3));
      // The pen is cleared so the dot is a plain fill with no outline around it.
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawEllipse(c + QPointF(0, 8.5), 2.6, 2.6);
      break;
    case Light::Red:
      p.drawLine(c + QPointF(-7, -7), c + QPointF(7, 7));
      p.drawLine(c + QPointF(-7, 7), c + QPointF(7, -7));
      break;
  }
  return img;
}

// ---------------------------------------------------------------- question mark

QImage QuestionMark() {
  const int s = 26;
  QImage img = NewImage(s, s);
  QPainter p(&img);
  Prepare(p);
  // The gradient centre (9.1, 7.8) lies toward the upper left with radius 20.8, so the circle
  // brightens there.
  QRadialGradient g(QPointF(s * 0.35, s * 0.3), s * 0.8);
  g.setColorAt(0, QColor(0x7F, 0xA8, 0xD6));
  g.setColorAt(1, QColor(0x2F, 0x5F, 0x98));
  p.setPen(QPen(QColor(0x24, 0x4C, 0x7C), 1));
  p.setBrush(g);
  // The 0.5 px inset keeps the 1 px outline inside the 26 px image.
  p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
  p.setPen(Qt::white);
  p.setFont(Font(19, true));
  // The text box is shifted down 0.5 px to match the circle's inset.
  p.drawText(QRectF(0, 0.5, s, s), Qt::AlignCenter, "?");
  return img;
}

// ---------------------------------------------------------------- feature icons

// A rounded tile in the icon's colour; the symbol is drawn on top in white.
QImage IconTile(QColor top, QColor bottom, const std::function<void(QPainter&)>& symbol) {
  // The tile is 100 px square, inset 4 px on all sides to 92×92 with a corner radius of 22.
  const int s = 100;
  QImage img = NewImage(s, s);
  QPainter p(&img);
  Prepare(p);
  QLinearGradient g(0, 4, 0, s - 4);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.setPen(QPen(bottom.darker(120), 1.5));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(4, 4, s - 8, s - 8), 22, 22);
  // Each symbol starts with no pen and a white brush; a symbol may change both for its own
  // drawing.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  symbol(p);
  return img;
}

QPen WhitePen(qreal width) { return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Storage: three stacked drive slabs with status dots.
void DrawApfs(QPainter& p, QColor bg) {
  for (int i = 0; i < 3; ++i) {
    // The slabs sit at y 26, 43 and 60, each 13 px high, leaving a 4 px gap between them.
    QRectF slab(24, 26 + i * 17, 52, 13);
    p.setBrush(Qt::white);
    p.drawRoundedRect(slab, 4, 4);
    p.setBrush(bg);
    // The cut-outs use the tile's mid colour, so they read as holes in the white slab.
    p.drawEllipse(QPointF(slab.right() - 8, slab.center().y()), 2.6, 2.6);
    p.drawRect(QRectF(slab.left() + 7, slab.center().y() - 1.2, 22, 2.4));
  }
}

// Video: a film frame with sprocket holes and a play triangle.
void DrawHevc(QPainter& p, QColor bg) {
  QRectF frame(20, 28, 60, 44);
  p.drawRoundedRect(frame, 5, 5);
  p.setBrush(bg);
  for (int i = 0; i < 6; ++i) {
    // Six holes step 9.4 px from x 24, so the last hole ends at x 76, inside the frame's right
    // edge at 80.
    p.drawRect(QRectF(24 + i * 9.4, 31, 5, 4));
    p.drawRect(QRectF(24 + i * 9.4, 65, 5, 4));
  }
  QPainterPath play;
  play.moveTo(44, 41);
  play.lineTo(59, 50);
  play.lineTo(44, 59);
  play.closeSubpath();
  p.drawPath(play);
}

// External graphics: a graphics card with a fan and a cable to the side.
void DrawExternalGraphics(QPainter& p, QColor bg) {
  QRectF card(16, 30, 56, 34);
  p.drawRoundedRect(card, 4, 4);
  p.drawRect(QRectF(24, 64, 30, 6));  // edge connector
  p.setBrush(bg);
  QPointF fan(38, 47);
  // The fan disc is cut out in the tile colour, and the white blades and hub are drawn onto it.
  p.drawEllipse(fan, 12, 12);
  p.setBrush(Qt::white);
  for (int i = 0; i < 4; ++i) {
    p.save();
    p.translate(fan);
    // Four blades are spaced 90° apart and start at 20°. Each reaches from 1 px to 11 px out,
    // which stays within the 12 px disc.
    p.rotate(i * 90 + 20);
    p.drawEllipse(QRectF(1, -3, 10, 6));
    p.restore();
  }
  p.drawEllipse(fan, 3, 3);
  p.setBrush(bg);
  p.drawRect(QRectF(57, 38, 9, 4));
  p.drawRect(QRectF(57, 46, 9, 4));
  p.drawRect(QRectF(57, 54, 9, 4));
  // Cable from the card's end to a plug.
  p.setBrush(Qt::NoBrush);
  p.setPen(WhitePen(4));
  QPainterPath cable;
  // The cable starts at the card's right edge at the fan's height and curves down to the plug at
  // (80, 68).
  cable.moveTo(72, 47);
  cable.cubicTo(84, 47, 76, 70, 84, 72);
  p.drawPath(cable);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(80, 68, 8, 10), 2, 2);
}

// Voice assistant: a microphone with sound waves.
void DrawSiri(QPainter& p, QColor) {
  p.drawRoundedRect(QRectF(41, 20, 18, 36), 9, 9);
  p.setBrush(Qt::NoBrush);
  p.setPen(WhitePen(4.5));
  // Qt angles are in sixteenths of a degree, counted counter-clockwise from three o'clock.
  // Starting at 180° with a 180° span draws the lower half, the cradle under the microphone.
  p.drawArc(QRectF(32, 30, 36, 34), 180 * 16, 180 * 16);
  p.drawLine(QPointF(50, 64), QPointF(50, 74));
  p.drawLine(QPointF(40, 76), QPointF(60, 76));
  p.setPen(WhitePen(3.5));
  // The left wave spans 120° to 240° around nine o'clock. The right wave spans -60° to 60° around
  // three o'clock.
  p.drawArc(QRectF(16, 26, 24, 30), 120 * 16, 120 * 16);
  p.drawArc(QRectF(60, 26, 24, 30), -60 * 16, 120 * 16);
}

// Unlocking: an open padlock.
void DrawAutoUnlock(QPainter& p, QColor bg) {
  p.setBrush(Qt::NoBrush);
  // The flat caps keep the shackle ends square.
  p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::FlatCap));
  QPainterPath shackle;
  shackle.moveTo(34, 50);
  shackle.lineTo(34, 34);
  // The arc runs from the left point over the top to the right. The right leg then stops at y 38,
  // 10 px above the body at y 48, which leaves the lock drawn open.
  shackle.arcTo(QRectF(34, 16, 30, 34), 180, -180);
  shackle.lineTo(64, 38);
  p.drawPath(shackle);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(24, 48, 40, 32), 6, 6);
  p.setBrush(bg);
  p.drawEllipse(QPointF(44, 60), 4.5, 4.5);
  p.drawRect(QRectF(42, 60, 4, 11));
}

// Paying: a card with a chip.
void DrawPay(QPainter& p, QColor bg) {
  // save and restore confine the translation and tilt to the card. A negative angle in Qt turns
  // the card counter-clockwise on screen.
  p.save();
  p.translate(50, 50);
  p.rotate(-12);
  QRectF card(-31, -20, 62, 40);
  p.drawRoundedRect(card, 6, 6);
  p.setBrush(bg);
  p.drawRect(QRectF(card.left(), card.top() + 7, card.width(), 7));
  // The chip is the only element in a fixed colour rather than white or the tile colour.
  p.setBrush(QColor(0xF0, 0xC0, 0x48));
  p.drawRoundedRect(QRectF(card.left() + 8, card.top() + 19, 13, 10), 2, 2);
  p.setBrush(bg);
  for (int i = 0; i < 3; ++i) p.drawRect(QRectF(card.left() + 30 + i * 8, card.top() + 29, 6, 3));
  p.restore();
}

// Phone calls: a handset, drawn as a bowl shape and turned so that it bulges to the lower left.
void DrawCall(QPainter& p, QColor) {
  p.save();
  p.translate(50, 47);
  // The arc spans 200° to 340°, the lower part of the ellipse. The 45° rotation then turns it into
  // the handset's slanted grip.
  p.rotate(45);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::FlatCap));
  p.drawArc(QRectF(-26, -32, 52, 44), 200 * 16, 140 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // Earpiece and mouthpiece at the ends of the grip, facing the same way.
  for (int side : {-1, 1}) {
    p.save();
    // The pieces sit at x = ±23 and tilt by ±18°, which mirrors them at both ends of the grip.
    p.translate(side * 23, -8);
    p.rotate(side * 18);
    p.drawRoundedRect(QRectF(-9, -6, 18, 14), 5, 5);
    p.restore();
  }
  p.restore();
}

// Text messages: a speech bubble with three dots.
void DrawSms(QPainter& p, QColor bg) {
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(18, 24, 64, 42), 14, 14);
  QPainterPath tail;
  tail.moveTo(30, 60);
  tail.lineTo(24, 80);
  tail.lineTo(46, 64);
  tail.closeSubpath();
  // The tail is united with the rounded body so they are filled as one path.
  p.drawPath(bubble.united(tail));
  p.setBrush(bg);
  // The dots sit at x 36, 50 and 64, centred on the bubble's mid-line x = 50.
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(36 + i * 14, 45), 4.5, 4.5);
}

// Continuing on another device: a phone, a laptop and an arrow between them.
void DrawHandoff(QPainter& p, QColor bg) {
  // Laptop.
  p.drawRoundedRect(QRectF(14, 44, 46, 30), 3, 3);
  p.setBrush(bg);
  // The screen's inner area is cut out in the tile colour, leaving a white bezel.
  p.drawRect(QRectF(18, 48, 38, 22));
  p.setBrush(Qt::white);
  QPainterPath base;
  base.moveTo(8, 76);
  base.lineTo(66, 76);
  base.lineTo(62, 81);
  base.lineTo(12, 81);
  base.closeSubpath();
  p.drawPath(base);
  // Phone.
  p.drawRoundedRect(QRectF(70, 40, 20, 38), 4, 4);
  p.setBrush(bg);
  p.drawRect(QRectF(73, 45, 14, 26));
  // Arrow from the phone over to the laptop.
  p.setBrush(Qt::NoBrush);
  p.setPen(WhitePen(4));
  QPainterPath arc;
  arc.moveTo(80, 34);
  // The curve starts above the phone and ends above the laptop screen, where the arrowhead
  // triangle is placed.
  arc.cubicTo(78, 16, 44, 14, 38, 32);
  p.drawPath(arc);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  QPainterPath head;
  head.moveTo(31, 27);
  head.lineTo(45, 29);
  head.lineTo(36, 39);
  head.closeSubpath();
  p.drawPath(head);
}

// Sharing a connection: radio waves above a phone.
void DrawHotspot(QPainter& p, QColor bg) {
  p.drawRoundedRect(QRectF(40, 52, 20, 34), 4, 4);
  p.setBrush(bg);
  p.drawRect(QRectF(43, 57, 14, 22));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(50, 40), 5, 5);
  p.setBrush(Qt::NoBrush);
  for (int i = 1; i <= 3; ++i) {
    p.setPen(WhitePen(4.5));
    // The wave radii are 14.5, 24 and 33.5 around the dot at (50, 40). Each spans 40° to 140°, 50°
    // either side of twelve o'clock.
    qreal r = 5 + i * 9.5;
    p.drawArc(QRectF(50 - r, 40 - r, 2 * r, 2 * r), 40 * 16, 100 * 16);
  }
}

// Exchanging files: a sheet with arrows in both directions.
void DrawAirdrop(QPainter& p, QColor bg) {
  QPainterPath sheet;
  sheet.moveTo(22, 18);
  sheet.lineTo(50, 18);
  sheet.lineTo(62, 30);
  sheet.lineTo(62, 76);
  sheet.lineTo(22, 76);
  sheet.closeSubpath();
  p.drawPath(sheet);
  p.setBrush(bg);
  QPainterPath fold;
  fold.moveTo(50, 18);
  fold.lineTo(50, 30);
  fold.lineTo(62, 30);
  fold.closeSubpath();
  // The fold triangle is cut out in the tile colour to show the turned corner.
  p.drawPath(fold);
  // Four text lines sit 8 px apart, and the last one is shortened to 16 px.
  for (int i = 0; i < 4; ++i) p.drawRect(QRectF(28, 38 + i * 8, i == 3 ? 16 : 28, 3));
  // Badge with an up and a down arrow.
  QPointF c(68, 68);
  // The badge's 3 px outline in the tile colour separates it from the sheet it overlaps.
  p.setPen(QPen(bg, 3));
  p.setBrush(Qt::white);
  p.drawEllipse(c, 17, 17);
  p.setPen(QPen(bg, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawLine(c + QPointF(-5, 9), c + QPointF(-5, -9));
  p.drawPolyline(QPolygonF({c + QPointF(-10, -4), c + QPointF(-5, -9), c + QPointF(0, -4)}));
  p.drawLine(c + QPointF(5, -9), c + QPointF(5, 9));
  p.drawPolyline(QPolygonF({c + QPointF(0, 4), c + QPointF(5, 9), c + QPointF(10, 4)}));
}

// Files in the cloud: a cloud with a folder.
void DrawCloudDrive(QPainter& p, QColor bg) {
  QPainterPath cloud;
  // With the winding fill the overlapping circles and the base fill solidly. simplified then
  // merges them into a single outline.
  cloud.setFillRule(Qt::WindingFill);
  cloud.addEllipse(QPointF(34, 56), 16, 16);
  cloud.addEllipse(QPointF(54, 46), 22, 22);
  cloud.addEllipse(QPointF(72, 58), 14, 14);
  cloud.addRoundedRect(QRectF(18, 56, 68, 18), 9, 9);
  p.drawPath(cloud.simplified());
  p.setBrush(bg);
  p.drawRoundedRect(QRectF(39, 47, 11, 6), 2, 2);
  p.drawRoundedRect(QRectF(39, 50, 24, 18), 2, 2);
}

// ---------------------------------------------------------------- banner and lettering

QImage Banner() {
  const int w = 1280, h = 116;
  QImage img = NewImage(w, h);
  QPainter p(&img);
  Prepare(p);
  // Dark blue that runs out into black on the right, where the window continues in black.
  QLinearGradient bg(0, 0, w, 0);
  bg.setColorAt(0, QColor(0x0E, 0x2A, 0x4E));
  bg.setColorAt(0.6, QColor(0x08, 0x17, 0x2C));
  bg.setColorAt(1, QColor(0, 0, 0));
  p.fillRect(img.rect(), bg);
  QLinearGradient shine(0, 0, 0, h);
  shine.setColorAt(0, QColor(255, 255, 255, 28));
  shine.setColorAt(0.5, QColor(255, 255, 255, 0));
  p.fillRect(img.rect(), shine);
  // The last stretch runs out into plain black, the colour of the strip beside the banner.
  QLinearGradient fade(w * 0.82, 0, w, 0);
  fade.setColorAt(0, QColor(0, 0, 0, 0));
  fade.setColorAt(1, QColor(0, 0, 0, 255));
  p.fillRect(img.rect(), fade);
  // Accent line along the bottom edge.
  QLinearGradient accent(0, 0, w, 0);
  accent.setColorAt(0, QColor(0x3D, 0x9B, 0xFF));
  accent.setColorAt(1, QColor(0x3D, 0x9B, 0xFF, 0));
  p.fillRect(QRectF(0, h - 5, w, 5), accent);

  // Publisher.
  p.setPen(Qt::white);
  p.setFont(Font(50, true));
  QRectF publisher(44, 0, 360, h - 4);
  // boundingRect gives where the word actually ends, so the separator and the following text track
  // the real word width in the loaded font.
  QRectF used = p.boundingRect(publisher, Qt::AlignLeft | Qt::AlignVCenter, "Trusvel");
  p.drawText(publisher, Qt::AlignLeft | Qt::AlignVCenter, "Trusvel");
  // Separator.
  qreal sepX = used.right() + 34;
  // The separator runs from y 26 to y 86, 60 px tall.
  p.fillRect(QRectF(sepX, 26, 3, h - 56), QColor(255, 255, 255, 110));
  // Program name and what it does.
  qreal textX = sepX + 34;
  p.setFont(Font(44, false));
  p.setPen(Qt::white);
  p.drawText(QRectF(textX, 14, 600, 56), Qt::AlignLeft | Qt::AlignVCenter, "Calvenor");
  p.setFont(Font(22, false));
  p.setPen(QColor(0xA9, 0xC8, 0xEE));
  p.drawText(QRectF(textX + 2, 68, 700, 30), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8("Systemcheck für macOS 10.14 Vevovo"));

  // Three level bars at the right, in the colours of the lights.
  const QColor colours[] = {QColor(0x2E, 0xB8, 0x4B), QColor(0xF5, 0xBE, 0x1E), QColor(0xDE, 0x3B, 0x2E)};
  const double levels[] = {1.0, 2.0 / 3, 1.0 / 3};
  // The bars span x 1000 to 1200 at y 28, 50 and 72, with widths 200, about 133.3 and about 66.7.
  // They are drawn after the black fade, so it does not darken them.
  for (int i = 0; i < 3; ++i) {
    QRectF track(1000, 28 + i * 22, 200, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 36));
    p.drawRoundedRect(track, 7, 7);
    p.setBrush(colours[i]);
    p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * levels[i], track.height()), 7, 7);
  }
  return img;
}

QImage Lettering() {
  const int w = 1280, h = 91;
  QImage img = NewImage(w, h);
  QPainter p(&img);
  Prepare(p);
  const QString lead = QString::fromUtf8("Ist Ihr Mac bereit für ");
  const QString name = QString::fromUtf8("macOS 10.14 Vevovo?");
  // The largest size at which the line fits, at most 60 pixels.
  double size = 60;
  // The size shrinks by 1 px until both parts fit within 1264 px (w − 16). If nothing fits, the
  // loop stops at 10 and that size is used unchecked.
  for (; size > 10; size -= 1) {
    QFontMetricsF leadM(Font(size, false)), nameM(Font(size, true));
    if (leadM.horizontalAdvance(lead) + nameM.horizontalAdvance(name) <= w - 16) break;
  }
  QFont leadFont = Font(size, false), nameFont = Font(size, true);
  QFontMetricsF leadM(leadFont), nameM(nameFont);
  qreal total = leadM.horizontalAdvance(lead) + nameM.horizontalAdvance(name);
  qreal x = (w - total) / 2;
  // This centres the ascent–descent box vertically. For example, with ascent 56 and descent 14 the
  // baseline is (91 + 42) / 2 = 66.5.
  qreal baseline = (h + leadM.ascent() - leadM.descent()) / 2;
  p.setFont(leadFont);
  p.setPen(QColor(0x3A, 0x3F, 0x47));
  p.drawText(QPointF(x, baseline), lead);
  p.setFont(nameFont);
  p.setPen(QColor(0x1B, 0x5F, 0xB4));
  // The bold name starts exactly at the end of the lead's advance, and the lead's trailing space
  // separates the words.
  p.drawText(QPointF(x + leadM.horizontalAdvance(lead), baseline), name);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  // The application object is created before anything touches fonts or draws text.
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  // mkpath also creates missing parent folders and succeeds when the folder already exists. Exit
  // codes are 2 for usage, 1 for a folder or write failure, and 0 otherwise.
  if (!QDir().mkpath(out)) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  LoadFonts();

  struct IconDef {
    const char* file;
    QColor top, bottom;
    void (*draw)(QPainter&, QColor);
  };
  const IconDef icons[] = {
      {"APFS.png", QColor(0x7E, 0x98, 0xA6), QColor(0x4A, 0x63, 0x70), DrawApfs},
      {"HEVC-Codec.png", QColor(0xA8, 0x4C, 0xC4), QColor(0x6E, 0x1E, 0x92), DrawHevc},
      {"ExternalGraphics.png", QColor(0x8D, 0x6E, 0x63), QColor(0x5D, 0x40, 0x37), DrawExternalGraphics},
      {"Siri.png", QColor(0xE0, 0x40, 0x80), QColor(0x5E, 0x35, 0xB1), DrawSiri},
      {"AutoUnlockIcon.png", QColor(0xFF, 0xA7, 0x26), QColor(0xE6, 0x6A, 0x00), DrawAutoUnlock},
      {"applePay.png", QColor(0x45, 0x55, 0x60), QColor(0x1C, 0x24, 0x2A), DrawPay},
      {"anrufe_icon.png", QColor(0x66, 0xBB, 0x6A), QColor(0x2E, 0x7D, 0x32), DrawCall},
      {"sms_icon.png", QColor(0x42, 0xA5, 0xF5), QColor(0x15, 0x65, 0xC0), DrawSms},
      {"handoff_icon.png", QColor(0x5C, 0x6B, 0xC0), QColor(0x28, 0x35, 0x93), DrawHandoff},
      {"hotspot_icon.png", QColor(0x26, 0xA6, 0x9A), QColor(0x00, 0x69, 0x5C), DrawHotspot},
      {"AirdropIcon.png", QColor(0x26, 0xC6, 0xDA), QColor(0x00, 0x83, 0x8F), DrawAirdrop},
      {"icloud_drive_icon.png", QColor(0x81, 0xC7, 0xF8), QColor(0x1E, 0x88, 0xE5), DrawCloudDrive},
  };

  bool ok = true;
  for (const auto& icon : icons) {
    // The channel-wise mean of the two gradient ends is the colour for the symbols' cut-outs. For
    // example, 0x7E and 0x4A average to 100, which is 0x64.
    QColor mid = QColor::fromRgbF((icon.top.redF() + icon.bottom.redF()) / 2,
                                  (icon.top.greenF() + icon.bottom.greenF()) / 2,
                                  (icon.top.blueF() + icon.bottom.blueF()) / 2);
    // The function pointer is copied into a local because the lambda captures by reference.
    // IconTile calls the lambda before this iteration ends.
    auto draw = icon.draw;
    // &= keeps the loop going after a failed write, so every file is attempted and any failure
    // still yields exit code 1.
    ok &= Save(out, icon.file, IconTile(icon.top, icon.bottom, [&](QPainter& p) { draw(p, mid); }));
  }
  ok &= Save(out, "Anzeigebalken_grun.png", TrafficLight(Light::Green));
  ok &= Save(out, "Anzeigebalken_gelb.png", TrafficLight(Light::Yellow));
  ok &= Save(out, "Anzeigebalken_rot.png", TrafficLight(Light::Red));
  ok &= Save(out, "button_fragezeichen.png", QuestionMark());
  ok &= Save(out, "vevovo_header_grafik_1280x116_v1.png", Banner());
  ok &= Save(out, "vevovo_schriftzug_1280x91_v1.png", Lettering());
  return ok ? 0 : 1;
}
