// The one QApplication every desktop test needs, made before the first test.
// Without a display of their own the tests draw offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>

#if defined(__SANITIZE_ADDRESS__)
// As in the application (main.cc): the OpenCL runtime loads LLVM on the engine
// service's worker thread, which then carries LLVM's malloc'd alternate signal
// stack; AddressSanitizer must not unmap it as its own when the thread ends.
extern "C" const char* __asan_default_options() { return "use_sigaltstack=0"; }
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
    // Settings and the Dropbox token file go to a folder of the run's own,
    // never to the user's settings or keyring.
    settingsDir_ = new QTemporaryDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_->path());
    qputenv("QUILLMARK_TOKEN_FILE_DIR", settingsDir_->filePath("tokens").toUtf8());
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
    delete settingsDir_;
    settingsDir_ = nullptr;
  }

 private:
  QApplication* app_ = nullptr;
  QTemporaryDir* settingsDir_ = nullptr;
};

const ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
