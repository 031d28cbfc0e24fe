// The application's user settings.
#include "interface/desktop/app/user_settings.h"

#include <QSettings>

QMUserSettings& QMUserSettings::sharedUserSettings() {
  // A function-local static, built once on the first call.
  static QMUserSettings settings;
  return settings;
}

bool QMUserSettings::hasAgreedToEULA() const {
  // A fresh QSettings on each call reads the last stored value, or false when none was ever
  // stored.
  return QSettings().value(kAgreedToEULAKey, false).toBool();
}

void QMUserSettings::setAgreedToEULA(bool agreed) {
  QSettings settings;
  settings.setValue(kAgreedToEULAKey, agreed);
  settings.sync();
}
