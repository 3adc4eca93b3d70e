/*
 * Shows a resizable window that explains one check topic, using a headline and a body taken from a
 * table indexed by the Topic enum. Each Show function calls ShowTopic, which fills both labels,
 * raises the window to the topic's minimum height and calls Show. Show measures the body on a
 * shared off-screen graphics context and grows the window by what the text lacks; because the body
 * label is locked to all four edges, it gains the same amount. The enumerators and the table rows
 * must stay in the same order, because the table is read at the enumerator's value.
 */
#include "check/InfoWindow.h"

#include <cmath>
#include <cstddef>
#include <iterator>

#include "app/Canvases.h"
#include "app/MenuBar1.h"
#include "app/Pictures.h"
#include "framework/Controls.h"
#include "framework/Picture.h"

// Indices into kTopics. Count is not a topic; it is the number of topics, used to check the
// table's length. A new topic needs an enumerator before Count, a row at the same position in
// kTopics and a Show function.
enum class InfoWindow::Topic {
  CPU, RAM, HD, OpenCL, Bit64, VRAM, Rosetta, AppStore, OS, Modell, KEXT, Airdrop,
  Handoff, SMS, Cloud, Anruf, Hotspot, Metal, Siri, AutoUnlock, ApplePay, HEVC, ExterneGrafik, APFS,
  Count
};

namespace {

// The text colour and point size are shared by Headline and Inhalt. Show measures with Inhalt's
// size, so changing kTextSize also changes how far the window grows.
constexpr Color kTextColor = 0x4C4C4C;
constexpr int kTextSize = 13;

// One row of kTopics: what ShowTopic puts into Headline and Inhalt, and the height it enforces
// before Show fits the body.
struct TopicText {
  // Goes into Headline, a single-line label 575 points wide.
  const char* headline;
  // Inhalt wraps this text and Show measures it, so the body's length decides how tall the window
  // becomes, up to its maximum of 600.
  const char* body;     // paragraphs separated by one LF
  // Only Metal (360) and APFS (400) set one; every other row uses 0.
  int minimumHeight;    // window height the topic asks for before fitting; 0 none
};

// Headlines and bodies of all topics, in the order of InfoWindow::Topic.
constexpr TopicText kTopics[] = {
    // CPU
    {"CPU",
     "Vevovo setzt einen Mac mit Intel-Prozessor vom Typ Core i5, Core i7 oder Xeon voraus, also "
     "64-Bit-Architektur von Intel ab der Mikroarchitektur Ivy Bridge. Macs mit Sandy-Bridge-Prozessoren "
     "oder älteren bleiben außen vor; damit fallen auch die Core-2-Duo-Macs heraus, die High Sierra "
     "noch unterstützt hat.\n"
     "Ausnahme ist der Mac Pro von 2010 und 2012: Seine Xeon-Serverprozessoren (Bloomfield, Gulftown, "
     "Westmere) bleiben unterstützt, wenn eine Metal-fähige Grafikkarte eingebaut ist. Diese Zeile "
     "zeigt bei ihnen trotzdem Rot; maßgeblich ist für sie die Zeile „Mac Modell“.\n"
     "Rot: Der Prozessor gehört zur Generation Penryn, Nehalem, Westmere oder Sandy Bridge. Der Mac "
     "ist nicht geeignet, und der Prozessor lässt sich nicht aufrüsten; Sie brauchen einen neuen Mac "
     "mit einem Intel-Prozessor ab der Ivy-Bridge-Serie.\n"
     "Ab Ivy Bridge zeigt die Ampel immer Grün. Bei anderen Prozessoren, auch den ersten Core-Duo- und "
     "Core-2-Duo-Chips, entscheidet der Takt: über 1,8 GHz Grün, sonst Gelb. Gelb heißt: Der Takt "
     "liegt an der unteren Grenze, Vevovo wird langsam laufen; ein schnellerer Mac ist eine Überlegung "
     "wert. Ob ein älterer Mac überhaupt in Frage kommt, zeigt die Zeile „Mac Modell“.",
     0},
    // RAM
    {"RAM (Arbeitsspeicher)",
     "Apple verlangt für Vevovo offiziell weiterhin nur 2 GB Arbeitsspeicher. In der Praxis sollten "
     "es aber mindestens 4 GB sein, besser 8 GB; ab etwa 12 GB läuft Vevovo in jeder Lage flüssig. "
     "Nicht jeder Mac lässt sich auf 8 GB oder mehr aufrüsten, bei manchen Modellen ist der Speicher "
     "sogar fest verlötet. Fragen Sie daher vorher bei einem Händler nach, was Ihr Mac verträgt.\n"
     "Rot: Der Mac hat weniger als 2 GB Arbeitsspeicher und erfüllt damit nicht einmal Apples "
     "Mindestanforderung. Vor dem Umstieg auf Vevovo müssen Sie aufrüsten.\n"
     "Gelb: Der Mac hat mindestens 2 GB, aber weniger als rund 3 GB. Vevovo lässt sich installieren, "
     "für einen flüssigen Betrieb raten wir aber zum Aufrüsten. Grün zeigt Calvenor ab rund 3 GB; "
     "wer mit vielen Programmen gleichzeitig arbeitet, ist auch dann mit 8 GB besser bedient.",
     0},
    // HD
    {"Festplatte",
     "Für die Installation von Vevovo müssen auf dem Startvolume mindestens 14,4 Gigabyte frei sein. "
     "Darüber hinaus sollten rund zehn Prozent der Gesamtkapazität frei bleiben, denn das System "
     "braucht Platz für seine eigene Verwaltung und für den virtuellen Speicher. Grün zeigt Calvenor "
     "ab 20 Gigabyte freiem Platz.\n"
     "Rot: Es sind weniger als 14,4 Gigabyte frei, Vevovo lässt sich so nicht installieren. Löschen "
     "Sie nicht mehr benötigte Dateien oder Programme, oder ersetzen Sie die Festplatte durch eine "
     "größere, sofern das bei Ihrem Mac technisch möglich ist.\n"
     "Gelb: Für die Installation reicht der Platz (14,4 bis 20 Gigabyte frei), für den Betrieb wird "
     "es aber eng. Schaffen Sie auch hier Platz, damit das System und der virtuelle Speicher "
     "reibungslos arbeiten.",
     0},
    // OpenCL
    {"OpenCL GPU",
     "OpenCL spannt die Rechenleistung der Grafikkarte für rechenintensive Programme ein, etwa für "
     "Bild- und Videobearbeitung. Jede Metal-fähige Grafikkarte beherrscht auch OpenCL. Umgekehrt "
     "gilt: Eine Grafikkarte ohne OpenCL arbeitet auch nicht mit Metal zusammen und ist damit für "
     "Vevovo ungeeignet.\n"
     "Gelb: Calvenor hat keinen OpenCL-fähigen Grafikprozessor gefunden. Dann ist der Mac "
     "wahrscheinlich nicht für Vevovo geeignet, und ein neuer Mac ist eine Überlegung wert. Rot zeigt "
     "diese Zeile nie; ob Vevovo sich installieren lässt, entscheiden die Zeilen „Mac Modell“ und "
     "„Grafik-Subsystem“.",
     0},
    // Bit64
    {"64-Bit-Modus",
     "Vevovo setzt zwingend den 64-Bit-Modus aktueller Intel-Prozessoren voraus. Davon profitieren "
     "vor allem Programme, die sehr viel Arbeitsspeicher brauchen, etwa Bildbearbeitungs- oder "
     "3D-Rendering-Software, in den meisten Fällen aber erst, wenn der Mac mehr als 4 GB "
     "Arbeitsspeicher hat.\n"
     "Rot: Der Prozessor ist nicht 64-Bit-fähig oder ließ sich nicht abfragen. Vevovo lässt sich auf "
     "diesem Mac nicht installieren, Sie brauchen einen neueren Mac. Gelb zeigt diese Zeile nie.",
     0},
    // VRAM
    {"Video-RAM",
     "Für den Grafikspeicher nennt Apple keine konkrete Mindestgröße. Damit Vevovo läuft, muss die "
     "Grafikkarte aber Apples 3D-Schnittstelle „Metal 2“ unterstützen. Calvenor bewertet die Größe "
     "des Grafikspeichers: Ab 240 MB zeigt die Ampel Grün; meldet das System keine Größe, geht "
     "Calvenor von genügend Speicher aus und zeigt „≥ 256 MB“.\n"
     "Gelb: Der Grafikspeicher ist mit 60 bis 239 MB knapp, was auf eine ältere Grafikkarte ohne "
     "Metal 2 hindeuten kann. Rot: Er ist kleiner als 60 MB, der Mac ist für Vevovo nicht geeignet. "
     "In beiden Fällen lohnt ein Blick auf einen neuen Mac oder, nur beim Mac Pro ab 2010, auf eine "
     "andere Grafikkarte.",
     0},
    // Rosetta
    {"PPC-Programme suchen",
     "Vevovo läuft nur auf Macs mit Intel-Prozessor, ältere Programme für PowerPC-Prozessoren "
     "funktionieren darunter nicht.\n"
     "Hier durchsuchen Sie Ihren Mac nach solchen PowerPC-Programmen. Brauchen Sie ein Programm aus "
     "der Liste noch, müssen Sie es durch ein anderes Programm oder durch eine neuere Intel-Version "
     "ersetzen.",
     0},
    // AppStore
    {"App Store",
     "Vevovo installieren Sie über den Mac App Store.\n"
     "Dort eröffnen Sie ein Konto oder melden sich mit einer vorhandenen Apple-ID an, zum Beispiel "
     "mit der aus iTunes.\n"
     "Den App Store gibt es ab OS X 10.6.6. Voraussetzung für das Upgrade auf macOS 10.14 Vevovo ist "
     "aber mindestens OS X 10.8 Mountain Lion, das den App Store gleich mitbringt.\n"
     "Rot: Calvenor hat den App Store nicht gefunden. Aktualisieren Sie das System auf mindestens "
     "OS X 10.8. Gelb zeigt diese Zeile nie.",
     0},
    // OS
    {"macOS Version",
     "Bevor Sie Vevovo installieren, muss auf dem Mac mindestens OS X 10.8 Mountain Lion laufen. Es "
     "bringt den Mac App Store und die Systemfunktionen mit, die das Installationsprogramm von Vevovo "
     "braucht. Ab 10.8 zeigt die Ampel Grün.\n"
     "Gelb: Auf dem Mac läuft OS X 10.6 oder 10.7. Aktualisieren Sie über den App Store zuerst auf "
     "mindestens OS X 10.8. Rot: Das System ist älter als 10.6 und kann Vevovo nicht installieren. "
     "Aktualisieren Sie es auf mindestens OS X 10.6.6, das den App Store enthält, und von dort aus "
     "weiter auf 10.8 oder neuer.",
     0},
    // Modell
    {"Mac Modell",
     "Gegenüber High Sierra schränkt Apple den Kreis der Macs weiter ein, auf denen macOS 10.14 "
     "offiziell läuft: MacBook Pro, MacBook Air, iMac und Mac mini von vor 2012 sind nicht mehr dabei, "
     "das MacBook erst ab 2015. Maßgeblich ist jetzt die Mikroarchitektur des Prozessors statt seiner "
     "64-Bit-Fähigkeit. Calvenor kennt Apples neue Liste: MacBook Pro und MacBook Air ab Mitte 2012, "
     "iMac und Mac mini ab Ende 2012, MacBook ab Anfang 2015, Mac Pro ab Ende 2013.\n"
     "Rot: Der Mac ist zu alt, Apple verweigert die Installation von macOS 10.14; Sie brauchen einen "
     "neueren Mac. Gelb: Es ist ein Mac Pro von 2010 oder 2012, der Vevovo nur mit einer Metal-fähigen "
     "Grafikkarte bekommt (prüfen Sie, welche eingebaut ist), oder ein Modell, das Calvenor nicht "
     "kennt.",
     0},
    // KEXT
    {"Extensions suchen",
     "Systemerweiterungen (Kernel Extensions), die nur 32-Bit-Code enthalten, funktionieren unter "
     "Vevovo nicht mehr.\n"
     "Hier durchsucht Calvenor Ihren Mac nach solchen Erweiterungen; Apples eigene führt die Liste "
     "nicht auf. Zeigt sie Einträge, kann es sein, dass einige Programme oder Geräte wie UMTS-Modems, "
     "Drucker, Scanner oder Festplatten unter Vevovo nicht mehr funktionieren. Wenden Sie sich an den "
     "Hersteller der Erweiterung; einen Hinweis auf ihn gibt die Spalte „ID“, deren Kennung meist mit "
     "dem umgekehrten Domainnamen des Herstellers beginnt.",
     0},
    // Airdrop
    {"Airdrop (ab Yosemite)",
     "Mit AirDrop tauschen Sie Dateien direkt zwischen zwei Macs oder zwischen Mac und iPhone oder "
     "iPad aus, die bis zu etwa 20 Meter voneinander entfernt sind, auch wenn kein WLAN-Netz in der "
     "Nähe ist.\n"
     "Rot: AirDrop wird auf diesem Mac auch dann nicht funktionieren, wenn sich Vevovo installieren "
     "lässt, denn ihm fehlt die nötige Hardware (ein passendes Modell mit Bluetooth 4.0), und die "
     "lässt sich nicht nachrüsten. Gelb: Calvenor konnte (noch) nicht feststellen, ob Bluetooth und "
     "Modell passen, etwa weil die Abfrage des Bluetooth-Controllers noch läuft oder nichts ergab.",
     0},
    // Handoff
    {"Handoff (ab Yosemite)",
     "Mit Handoff arbeiten Sie auf dem iPad oder iPhone an dem weiter, was Sie am Mac begonnen haben, "
     "etwa an einer E-Mail oder einem Dokument, und umgekehrt.\n"
     "Rot: Handoff wird auf diesem Mac auch dann nicht funktionieren, wenn sich Vevovo installieren "
     "lässt, denn ihm fehlt die nötige Hardware (ein passendes Modell mit Bluetooth 4.0), und die "
     "lässt sich nicht nachrüsten. Gelb: Calvenor konnte (noch) nicht feststellen, ob Bluetooth und "
     "Modell passen. Meldet das System selbst, dass der Mac Handoff beherrscht, zeigt Calvenor Grün.",
     0},
    // SMS
    {"SMS (ab Yosemite)",
     "SMS, die auf dem iPhone ankommen, empfangen Sie auch am Mac, und Sie können vom Mac aus SMS an "
     "andere Telefone schicken; das iPhone leitet die Nachrichten dabei weiter.\n"
     "Rot: Die SMS-Funktion wird auf diesem Mac auch dann nicht funktionieren, wenn sich Vevovo "
     "installieren lässt, denn ihm fehlt die nötige Hardware (ein passendes Modell mit Bluetooth 4.0), "
     "und die lässt sich nicht nachrüsten. Gelb: Calvenor konnte (noch) nicht feststellen, ob "
     "Bluetooth und Modell passen. Meldet das System, dass der Mac Handoff beherrscht, auf dem diese "
     "Funktion aufbaut, zeigt Calvenor Grün.",
     0},
    // Cloud
    {"iCloud Drive (ab Yosemite)",
     "iCloud Drive ist ein Ordner auf dem Mac, dessen Inhalt über iCloud mit allen Macs, iPhones und "
     "iPads abgeglichen wird, die dieselbe Apple-ID nutzen.\n"
     "iCloud Drive braucht keine besondere Hardware, die Ampel folgt daher der Zeile „macOS Version“: "
     "Grün heißt, mit dem Upgrade auf Vevovo bekommt der Mac iCloud Drive. Gelb: Auf dem Mac läuft "
     "OS X 10.6 oder 10.7; aktualisieren Sie zuerst auf mindestens OS X 10.8. Rot: Das System ist "
     "älter als 10.6; aktualisieren Sie es auf mindestens OS X 10.6.6 und dann weiter.",
     0},
    // Anruf
    {"Anrufe (ab Yosemite)",
     "Anrufe, die auf dem iPhone eingehen, nehmen Sie am Mac über dessen Lautsprecher und Mikrofon "
     "an, und Anrufe, die Sie am Mac beginnen, wählt das iPhone.\n"
     "Rot: Anrufe werden auf diesem Mac auch dann nicht funktionieren, wenn sich Vevovo installieren "
     "lässt, denn ihm fehlt die nötige Hardware (ein passendes Modell mit Bluetooth 4.0), und die "
     "lässt sich nicht nachrüsten. Gelb: Calvenor konnte (noch) nicht feststellen, ob Bluetooth und "
     "Modell passen, etwa weil die Abfrage des Bluetooth-Controllers noch läuft oder nichts ergab.",
     0},
    // Hotspot
    {"Instant Hotspot (ab Yosemite)",
     "Ein iPhone in der Nähe dient dem Mac als WLAN-Hotspot für den Internetzugang, ohne dass Sie am "
     "iPhone etwas einstellen müssen. Voraussetzung: Beide Geräte nutzen dieselbe Apple-ID, und im "
     "iPhone steckt eine aktivierte, entsperrte SIM-Karte.\n"
     "Rot: Instant Hotspot wird auf diesem Mac auch dann nicht funktionieren, wenn sich Vevovo "
     "installieren lässt, denn ihm fehlt die nötige Hardware (ein passendes Modell mit Bluetooth "
     "4.0), und die lässt sich nicht nachrüsten. Gelb: Calvenor konnte (noch) nicht feststellen, ob "
     "Bluetooth und Modell passen. Meldet das System selbst, dass der Mac Instant Hotspot beherrscht, "
     "zeigt Calvenor Grün.",
     0},
    // Metal
    {"Metal 2 (ab Vevovo)",
     "Metal, zusammen mit El Capitan eingeführt, ist Apples Schnittstelle für hardwarebeschleunigte "
     "Grafik und soll auf lange Sicht OpenGL ablösen; OpenGL bleibt aus Kompatibilitätsgründen "
     "erhalten. Metal verringert den Verwaltungsaufwand und die Last des Prozessors und beschleunigt "
     "so die Grafikausgabe, vor allem bei Spielen.\n"
     "Mit macOS 10.14 Vevovo kommt Metal 2, das noch einmal schneller sein soll: Es soll etwa zehnmal "
     "so viele Zeichenaufrufe (Draw Calls) bewältigen wie Metal 1.\n"
     "Eine eigene Ampel für Metal 2 zeigt Calvenor nicht. Ob die Grafik Ihres Macs für Vevovo taugt, "
     "verraten die Zeilen „Grafik-Subsystem“ und „OpenCL GPU“ unter „Systemanforderungen“. Metal 2 "
     "in Hardware unterstützen vor allem Macs ab 2012.",
     360},
    // Siri
    {"Siri (ab Sierra)",
     "Siri auf dem Mac setzt einen Mac voraus, der für Vevovo geeignet ist, und ein passendes "
     "Mikrofon; alle Vevovo-tauglichen Macs außer dem Mac mini und dem Mac Pro haben eines eingebaut "
     "und bekommen Grün. Gelb: Es ist ein Mac mini oder Mac Pro, für Siri brauchen Sie ein externes "
     "Mikrofon oder Headset. Rot: Der Mac ist für Vevovo nicht geeignet, Calvenor kennt das Modell "
     "nicht, oder es ist ein Mac Pro von 2010 oder 2012.",
     0},
    // AutoUnlock
    {"Auto Unlock (ab Sierra)",
     "Sind Sie mit Ihrer Apple Watch in Bluetooth-Reichweite, entsperrt sich der Mac, ohne dass Sie "
     "das System-Passwort eintippen; das setzt einen Mac ab 2013 und einen aktiven "
     "iCloud-Schlüsselbund voraus. Calvenor urteilt allein nach dem Modell: Grün heißt, der Mac "
     "beherrscht Auto Unlock, Rot, er ist zu alt dafür (bei MacBook-Air-Modellen zeigt Calvenor "
     "stets Rot), Gelb, dass Calvenor das Modell nicht kennt.",
     0},
    // ApplePay
    {"Apple Pay (ab Sierra)",
     "Um im Web mit Apple Pay zu bezahlen, brauchen Sie mindestens ein iPhone mit Touch ID oder eine "
     "Apple Watch in Bluetooth-Reichweite; auf Seiten des Macs ist Bluetooth 4.0 das Minimum. In "
     "Deutschland funktionierte Apple Pay zum Zeitpunkt dieses Textes (Juli 2018) noch nicht, und es "
     "war offen, ob und wann sich das ändert. Rot: Dem Mac fehlt Bluetooth 4.0 oder er ist zu alt, "
     "was sich nicht nachrüsten lässt. Gelb: Calvenor konnte Bluetooth oder Modell (noch) nicht "
     "bestimmen.",
     0},
    // HEVC
    {"HEVC/h.265 (ab Vevovo)",
     "Mit High Sierra kam der Video-Codec HEVC (h.265), der auf die Kompression von 4K-Videos "
     "optimiert ist. Jeder Mac, der Vevovo installieren kann, spielt HEVC über einen Software-Codec "
     "ab; ältere Macs zeigen 4K-Videos dabei aber womöglich ruckelig und bekommen deshalb Gelb. "
     "Bestimmte neuere Modelle, vor allem ab 2016, dekodieren HEVC in Hardware, spielen 4K flüssig ab "
     "und bekommen Grün. Rot zeigt Calvenor für Macs von 2009 und früher sowie für Modelle, die es "
     "nicht kennt.",
     0},
    // ExterneGrafik
    {"Externe Grafikkarten (ab Vevovo)",
     "Vevovo unterstützt externe Grafikkarten, die bestimmte Anwendungen beschleunigen. Dafür braucht "
     "der Mac einen Thunderbolt-3-Anschluss, denn erst diese Schnittstelle ist schnell genug. Macs mit "
     "mindestens einem Thunderbolt-3-Anschluss, etwa MacBook Pro ab 2016 und iMac ab 2017, bekommen "
     "Grün, alle anderen Rot, denn an ihnen sind externe Grafikkarten nicht möglich. Gelb zeigt "
     "Calvenor für neue Modelle der Reihen MacBook, MacBook Air, Mac mini und Mac Pro, die es noch "
     "nicht sicher beurteilen kann: Prüfen Sie, ob Ihr Mac einen Thunderbolt-3-Anschluss hat.",
     0},
    // APFS
    {"APFS (ab Vevovo)",
     "APFS, seit macOS 10.13 das Standard-Dateisystem, wird bei der Installation von Vevovo "
     "automatisch auf das Startvolume angewendet; externe Laufwerke bleiben unangetastet. Es bietet "
     "neue Funktionen wie das Klonen von Dateien (ein Duplikat belegt erst dann zusätzlichen Platz, "
     "wenn es verändert wird) und ist auf Flash-Speicher (SSD) optimiert.\n"
     "Jeder Mac, der Vevovo installieren kann, unterstützt jetzt APFS; es ist nicht mehr auf Macs mit "
     "SSD beschränkt. Die Ampel zeigt, worauf Ihr Startvolume liegt: Grün steht für eine SSD. Gelb "
     "steht für eine Kombination aus SSD und Festplatte (Fusion Drive), oder Calvenor prüft das "
     "Laufwerk noch. Rot steht für eine herkömmliche Festplatte oder ein Laufwerk, dessen Art sich "
     "nicht ermitteln ließ: APFS läuft dort zwar, seine auf Flash-Speicher zugeschnittenen Vorteile "
     "kommen aber kaum zur Geltung; ein Umstieg auf eine SSD lohnt sich.\n"
     "Achtung: Einige Spezialprogramme, vor allem Werkzeuge zur Reparatur von Festplatten, "
     "funktionieren mit APFS nicht oder nur eingeschränkt. Wer ein solches Programm nutzt, sollte vor "
     "der Installation von Vevovo beim Hersteller nachfragen.",
     400},
};

// The 32 x 32 picture whose graphics context measures the body text. Made on first use and
// kept for the rest of the program, shared by all explanation windows.
Graphics& MeasuringContext() {
  // The function-local static is initialised on the first call and reused by every later Show.
  static Picture* surface = new Picture(32, 32);
  // The context keeps the font and size of its last caller, so each caller sets both before
  // measuring, as Show does.
  return surface->Graphics();
}

}  // namespace

// Obtains the window through Window::Implicit, as AboutWindow::Get does.
std::shared_ptr<InfoWindow> InfoWindow::Get() { return Window::Implicit<InfoWindow>(); }

// Starts hidden: the window appears only through Show, after ShowTopic has filled the text and the
// height has been fitted.
InfoWindow::InfoWindow() {
  Layout l;
  l.MenuBar = MenuBar1::Get();
  l.Title = "Doruzo Zizu";
  l.Width = 640;
  // The controls below are laid out against this height; the body label ends two points above it.
  l.Height = 231;
  l.MinWidth = 64;
  l.MinHeight = 200;
  // The width may range from 64 to 32000, and the body label follows it. Show measures at whatever
  // width Inhalt has when it runs, so a narrower window fits taller.
  l.MaxWidth = 32000;
  // Upper limit for any growth Show asks for. A body needing more room than 600 points allows gets
  // only what fits within it.
  l.MaxHeight = 600;
  l.Resizeable = true;
  l.CloseButton = true;
  l.MinimizeButton = true;
  l.MaximizeButton = false;
  l.FullScreenButton = false;
  l.Visible = false;
  ApplyLayout(l);
  CreateControls();
}

void InfoWindow::CreateControls() {
  // Banner; it sets its own edge locks when it opens.
  Header = Add<TrusvelCanvas>("Header", 0, 0, 640, 58);

  // A 13-point question mark left of the headline, inside the headline's band from top 96 to 116.
  // It uses the same picture as the feature tab's question marks.
  Hilfe = Add<Canvas>("Hilfe", 20, 100, 13, 13);
  Hilfe->SetBackdrop(button_fragezeichen());

  // Reaches the body's right edge: the longer headlines do not fit into 200 points.
  Headline = Add<Label>("Headline", 45, 96, 575, 20, "Titel");
  // Headline and body share size and colour, so they differ only in weight.
  Headline->SetTextSize(kTextSize);
  Headline->SetBold(true);
  Headline->SetTextColor(kTextColor);
  Headline->SetMultiline(false);
  Headline->SetAlignment(1);
  Headline->SetSelectable(false);

  // Inhalt spans from 128 to 229 in a 231-point window. With all four edges locked it changes
  // height together with the window, which is how Show's resize turns into room for the text. For
  // example, a window grown from 231 to 331 makes Inhalt 201 tall.
  Inhalt = Add<Label>("Inhalt", 20, 128, 600, 101, "Inhalt");
  Inhalt->LockLeft = true;
  Inhalt->LockTop = true;
  Inhalt->LockRight = true;
  Inhalt->LockBottom = true;
  Inhalt->SetTextSize(kTextSize);
  Inhalt->SetBold(false);
  Inhalt->SetTextColor(kTextColor);
  // Wraps at Inhalt's width, which is the width Show measures with, less 4 points.
  Inhalt->SetMultiline(true);
  Inhalt->SetAlignment(1);
  Inhalt->SetSelectable(false);
}

// Binds the shared bar's FileClose item, by its name from MenuBar1::Untitled0, to closing this
// window; FileClose_Action returns true after closing.
void InfoWindow::AddMenuHandlers() {
  AddMenuHandler("FileClose", [this] { return FileClose_Action(); });
}

bool InfoWindow::FileClose_Action() {
  Close();
  return true;
}

// Fits the window to the current body and then shows it. ShowTopic must set Inhalt's text first,
// because that text is what gets measured.
void InfoWindow::Show() {
  Graphics& g = MeasuringContext();
  g.TextFont = Inhalt->TextFont();
  g.TextSize = Inhalt->TextSize();
  // Uses the label's own font and size, so the measured height matches what the label draws.
  double textHeight = g.StringHeight(Inhalt->Text(), Inhalt->Width() - 4);
  // Rounds up and adds kBodySlack. For example, a measured 183.2 becomes 184 + kBodySlack; with
  // Inhalt at 101 points, grow is 83 + kBodySlack, and the four edge locks pass the window's
  // growth on to Inhalt.
  int need = static_cast<int>(std::ceil(textHeight)) + kBodySlack;
  int grow = need - Inhalt->Height();
  // Only ever grows; Resize keeps the height within the window's maximum.
  if (grow > 0) SetHeight(Height() + grow);
  // The qualified call runs the base class's Show instead of calling this override again.
  Window::Show();
}

// Fills both labels from the topic's row and enforces its minimum height. It repaints an already
// visible window so the new text appears at once, then fits and shows the window through Show.
void InfoWindow::ShowTopic(Topic topic) {
  // Checks only that the table has one row per enumerator; rows in the wrong order still compile.
  static_assert(std::size(kTopics) == static_cast<std::size_t>(Topic::Count), "one text per topic");
  // Each Show function below passes a real topic, never Count; Count would read past the table.
  const TopicText& t = kTopics[static_cast<std::size_t>(topic)];
  Headline->SetText(t.headline);
  Inhalt->SetText(t.body);
  // Applied before Show measures, so growth is computed from the taller window. For example, APFS
  // on a 231-point window first sets 400, which makes Inhalt 270 tall, and Show then adds only
  // what the text needs beyond that.
  if (t.minimumHeight > 0 && Height() < t.minimumHeight) SetHeight(t.minimumHeight);
  // A hidden window draws its new text when Show makes it appear, so only a visible one needs the
  // refresh.
  if (Visible()) Refresh();
  Show();
}

// One parameterless entry per topic, so a member pointer of type void (InfoWindow::*)() can name a
// topic, as each row in the feature tab does.
void InfoWindow::ShowCPU() { ShowTopic(Topic::CPU); }
void InfoWindow::ShowRAM() { ShowTopic(Topic::RAM); }
void InfoWindow::ShowHD() { ShowTopic(Topic::HD); }
void InfoWindow::ShowOpenCL() { ShowTopic(Topic::OpenCL); }
// The topic's enumerator is Bit64 because an identifier cannot begin with a digit.
void InfoWindow::Show64() { ShowTopic(Topic::Bit64); }
void InfoWindow::ShowVRAM() { ShowTopic(Topic::VRAM); }
void InfoWindow::ShowRosetta() { ShowTopic(Topic::Rosetta); }
void InfoWindow::ShowAppStore() { ShowTopic(Topic::AppStore); }
void InfoWindow::ShowOS() { ShowTopic(Topic::OS); }
void InfoWindow::ShowModell() { ShowTopic(Topic::Modell); }
void InfoWindow::ShowKEXT() { ShowTopic(Topic::KEXT); }
void InfoWindow::ShowAirdrop() { ShowTopic(Topic::Airdrop); }
void InfoWindow::ShowHandoff() { ShowTopic(Topic::Handoff); }
void InfoWindow::ShowSMS() { ShowTopic(Topic::SMS); }
void InfoWindow::ShowCloud() { ShowTopic(Topic::Cloud); }
void InfoWindow::ShowAnruf() { ShowTopic(Topic::Anruf); }
void InfoWindow::ShowHotspot() { ShowTopic(Topic::Hotspot); }
void InfoWindow::ShowMetal() { ShowTopic(Topic::Metal); }
void InfoWindow::ShowSiri() { ShowTopic(Topic::Siri); }
void InfoWindow::ShowAutoUnlock() { ShowTopic(Topic::AutoUnlock); }
void InfoWindow::ShowApplePay() { ShowTopic(Topic::ApplePay); }
void InfoWindow::ShowHEVC() { ShowTopic(Topic::HEVC); }
void InfoWindow::ShowExterneGrafik() { ShowTopic(Topic::ExterneGrafik); }
void InfoWindow::ShowAPFS() { ShowTopic(Topic::APFS); }
