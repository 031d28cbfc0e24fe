// Quillmark: the desktop application. Starts from build/bin/ beside the backend
// program and the asset archive.
#include <QApplication>
#include <QGuiApplication>
#include <QStringList>
#include <csignal>
#include <cstdio>

#include "interface/desktop/app/application_delegate.h"
#include "interface/desktop/results/document_controller.h"

#if defined(__SANITIZE_ADDRESS__)
// The OpenCL runtime loads LLVM on the engine service's worker thread, and
// LLVM gives that thread an alternate signal stack from malloc. AddressSanitizer
// would unmap it as its own when the thread ends and stop the program: in
// sanitizer builds it keeps its hands off alternate signal stacks. The web
// engine's library frees some of its own objects with a sized delete of a base
// class when a page goes; that code is not ours and not instrumented.
extern "C" const char* __asan_default_options() {
  return "use_sigaltstack=0:new_delete_type_mismatch=0";
}
#endif

int main(int argc, char** argv) {
  // A cancel written to a backend that has just exited must not end the
  // application.
  std::signal(SIGPIPE, SIG_IGN);
  // The result pages' web views share the application's GL contexts.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quillmark");
  QApplication::setOrganizationName("Quillmark");
  // Every window sets its whole title ("Quillmark 4.2.2"); an application
  // display name would be appended to each.
  QApplication::setApplicationDisplayName(QString());

  QMApplicationDelegate::Hooks hooks = QMApplicationDelegate::defaultHooks();
  hooks.verifyArchive = QMApplicationDelegate::verifyArchiveDigests;
  if (QGuiApplication::platformName() == "offscreen" ||
      QGuiApplication::platformName() == "minimal") {
    // Nobody can answer a message box on these platforms: say it on stderr.
    hooks.alert = [](const QString& text) {
      std::fprintf(stderr, "Quillmark: %s\n", qPrintable(text));
    };
  }
  QMApplicationDelegate delegate(hooks);
  if (hooks.alert) {
    // A result file that cannot be opened is reported the same way.
    delegate.documentController()->setAlertHandler(hooks.alert);
  }
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate,
                   &QMApplicationDelegate::applicationWillTerminate);
  // A damaged archive found after start-up ends the program as a missing one
  // does, once the user has been told.
  QObject::connect(&delegate, &QMApplicationDelegate::installationDamaged, &app,
                   [] { QCoreApplication::exit(1); });
  if (!delegate.applicationDidFinishLaunching()) return 1;
  // "Quillmark FILE.qk4 ...": each result opens in a window of its own (Qt has
  // taken its own options out already; "--" ends ours).
  QStringList files;
  bool optionsEnded = false;
  for (const QString& argument : app.arguments().mid(1)) {
    if (!optionsEnded && argument == QLatin1String("--")) {
      optionsEnded = true;
    } else if (optionsEnded || !argument.startsWith(QLatin1Char('-'))) {
      files << argument;
    }
  }
  delegate.openFiles(files);
  return app.exec();
}
