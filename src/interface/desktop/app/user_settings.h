// QMUserSettings: the application's own user settings in QSettings. Its one
// key, "AgreedToEULA", records that the user accepted the end-user agreement;
// it is false until then and is written through at once.
#ifndef INTERFACE_DESKTOP_APP_USER_SETTINGS_H_
#define INTERFACE_DESKTOP_APP_USER_SETTINGS_H_

#include "interface/desktop/app/settings_keys.h"

class QMUserSettings {
 public:
  static constexpr const char* kAgreedToEULAKey = qm_settings::kAgreedToEULA;

  // The one instance, made on first use (safe from any thread).
  static QMUserSettings& sharedUserSettings();

  bool hasAgreedToEULA() const;
  // Stores the value and flushes it to disk before returning.
  void setAgreedToEULA(bool agreed);

 private:
  QMUserSettings() = default;
};

#endif  // INTERFACE_DESKTOP_APP_USER_SETTINGS_H_
