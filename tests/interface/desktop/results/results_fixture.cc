// The one QApplication of the result window tests, made before the first test
// and set up as the application sets itself up for its web views. Without a
// display of their own the tests draw offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

#include "interface/desktop/isolated_settings.h"

#if defined(__SANITIZE_ADDRESS__)
// As in the application (main.cc): AddressSanitizer must not unmap alternate
// signal stacks that other libraries gave their threads. The web engine's own
// library frees some of its objects with a sized delete of a base class (seen
// when a page goes); that is not our code and not instrumented, so the check
// for sized deletes is off in this suite.
extern "C" const char* __asan_default_options() {
  return "use_sigaltstack=0:new_delete_type_mismatch=0";
}
// The web engine keeps objects of its process-wide context until the process
// ends, and the font configuration it loads keeps a cache; they are the
// libraries', not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}
#endif

namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web engine's sandbox cannot start as root, which test machines are.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
      qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static int argc = 1;
    static char name[] = "desktop_results_tests";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
    QApplication::setOrganizationName("QuillmarkTests");
    QApplication::setApplicationName("desktop_results_tests");
    settings_ = new test_support::IsolatedSettings;
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
    delete settings_;
    settings_ = nullptr;
  }

 private:
  QApplication* app_ = nullptr;
  test_support::IsolatedSettings* settings_ = nullptr;
};

const ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
