/*
 * Asks the BlueZ daemon on the D-Bus system bus for all its managed objects, keeps those exposing
 * the org.bluez.Adapter1 interface, and merges their properties into the controller list. Adapters
 * are matched to existing entries by the last segment of their object path and added when absent.
 * Any bus or reply failure returns silently, leaving the list unchanged.
 */
#include "helpers/system_profiler/Bluez.h"

#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <algorithm>

namespace Profiler {

namespace {
// Upper bound for the blocking GetManagedObjects call.
constexpr int kCallTimeoutMs = 3000;

void Merge(std::vector<BluetoothController>& controllers, const QString& objectPath, const QVariantMap& props) {
  std::string name = objectPath.section('/', -1).toStdString();  // /org/bluez/hci0
  auto it = std::find_if(controllers.begin(), controllers.end(),
                         [&](const BluetoothController& c) { return c.name == name; });
  // A new controller is added only when no entry has this name; an existing one is updated in
  // place.
  if (it == controllers.end()) {
    controllers.push_back(BluetoothController{});
    it = controllers.end() - 1;
    it->name = name;
  }
  // Each field is written only when the property is present, so a missing property keeps any
  // earlier value.
  if (props.value("Address").canConvert<QString>()) it->address = props.value("Address").toString().toStdString();
  if (props.contains("Powered")) it->powered = props.value("Powered").toBool();
  // Low Energy roles (central, peripheral) are listed only when the adapter supports LE.
  if (props.contains("Roles")) it->lowEnergy = !props.value("Roles").toStringList().isEmpty();
  // Newer daemons publish the core version code of the controller.
  if (props.contains("Version")) {
    bool ok = false;
    int v = props.value("Version").toInt(&ok);
    // Only values from 0 to 255 are stored; a failed or out-of-range conversion is ignored.
    if (ok && v >= 0 && v < 256) it->hciVersion = v;
  }
}
}  // namespace

void AddBluezAdapters(std::vector<BluetoothController>& controllers) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall("org.bluez", "/", "org.freedesktop.DBus.ObjectManager",
                                                     "GetManagedObjects");
  QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  // The reply is walked only after its signature matches the nested map layout the loop below
  // expects.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != "a{oa{sa{sv}}}" ||
      reply.arguments().size() != 1)
    return;
  const QDBusArgument objects = reply.arguments().at(0).value<QDBusArgument>();
  std::vector<std::pair<QString, QVariantMap>> adapters;
  objects.beginMap();
  while (!objects.atEnd()) {
    QDBusObjectPath path;
    objects.beginMapEntry();
    objects >> path;
    objects.beginMap();
    while (!objects.atEnd()) {
      QString interface;
      QVariantMap props;
      objects.beginMapEntry();
      objects >> interface >> props;
      objects.endMapEntry();
      if (interface == "org.bluez.Adapter1") adapters.emplace_back(path.path(), props);
    }
    objects.endMap();
    objects.endMapEntry();
  }
  objects.endMap();
  // Object paths come in no particular order; keep the adapters ordered by name.
  std::sort(adapters.begin(), adapters.end(), [](const auto& a, const auto& b) {
    // Shorter paths sort first, so /org/bluez/hci2 precedes /org/bluez/hci10; paths of equal
    // length compare as text.
    return a.first.size() != b.first.size() ? a.first.size() < b.first.size() : a.first < b.first;
  });
  // Merging in sorted order appends new controllers in that same order.
  for (const auto& [path, props] : adapters) Merge(controllers, path, props);
}

}  // namespace Profiler
