// The one QApplication every desktop test needs, made before the first test.
// Without a display of their own the tests draw offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

#include "interface/desktop/isolated_settings.h"

#if defined(__SANITIZE_ADDRESS__)
// As in the application (main.cc): the OpenCL runtime loads LLVM on the engine
// service's worker thread, which then carries LLVM's malloc'd alternate signal
// stack; AddressSanitizer must not unmap it as its own when the thread ends.
// The web engine frees some objects with a size of another type, and it and
// fontconfig keep allocations to the end of the process: theirs, not ours.
extern "C" const char* __asan_default_options() {
  return "use_sigaltstack=0:new_delete_type_mismatch=0";
}
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}
#endif

namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // As in the application: the web views share the GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static int argc = 1;
    static char name[] = "desktop_tests";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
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
