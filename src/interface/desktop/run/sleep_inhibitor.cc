// The logind inhibitor lock.
#include "interface/desktop/run/sleep_inhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QtGlobal>

namespace {

// logind answers at once; a bus that hangs must not hold up the run.
constexpr int kBusTimeoutMs = 2000;

}  // namespace

std::shared_ptr<void> qmInhibitSleep(const QString& reason) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return nullptr;
  QDBusMessage call =
      QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                     "org.freedesktop.login1.Manager", "Inhibit");
  call << QString("sleep:idle") << QString("Quillmark") << reason << QString("block");
  const QDBusReply<QDBusUnixFileDescriptor> reply = bus.call(call, QDBus::Block, kBusTimeoutMs);
  if (!reply.isValid() || !reply.value().isValid()) {
    qInfo("Quillmark: cannot keep the machine awake: %s", qPrintable(reply.error().message()));
    return nullptr;
  }
  // The descriptor object keeps its own copy of the lock's descriptor and
  // closes it when destroyed.
  return std::make_shared<QDBusUnixFileDescriptor>(reply.value());
}
