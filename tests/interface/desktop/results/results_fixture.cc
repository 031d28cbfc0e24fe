// The one QApplication of the result window tests, made before the first test
// and set up as the application sets itself up for its web views. Without a
// display of their own the tests draw offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

#if defined(__SANITIZE_ADDRESS__)
// As in the application (main.cc): AddressSanitizer must not unmap alternate
// signal stacks that other libraries gave their threads.
extern "C" const char* __asan_default_options() { return "use_sigaltstack=0"; }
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
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  QApplication* app_ = nullptr;
};

const ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
