// IsolatedSettings: while it lives, the application's settings and the Dropbox
// token file go to a temporary folder of the test run's own, never to the
// user's settings or keyring. Made once per test program, after its
// QApplication.
#ifndef TESTS_INTERFACE_DESKTOP_ISOLATED_SETTINGS_H_
#define TESTS_INTERFACE_DESKTOP_ISOLATED_SETTINGS_H_

#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>

namespace test_support {

class IsolatedSettings {
 public:
  IsolatedSettings() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    qputenv("QUILLMARK_TOKEN_FILE_DIR", dir_.filePath("tokens").toUtf8());
  }
  IsolatedSettings(const IsolatedSettings&) = delete;
  IsolatedSettings& operator=(const IsolatedSettings&) = delete;

 private:
  QTemporaryDir dir_;
};

}  // namespace test_support

#endif  // TESTS_INTERFACE_DESKTOP_ISOLATED_SETTINGS_H_
