// QMApplicationDelegate: the application's start-up and shut-down, and the
// owner of the process-wide objects the rest of the interface reaches through
// it: the service registry and the main window's controller, each made on
// first use and kept until the process ends.
//
// Start-up checks the asset archive and its string table first: without them
// the application can show nothing, so it says so in a message box and
// applicationDidFinishLaunching() answers false (main then exits with status
// 1). Then it starts the engine (quillmark_startup) and shows the main window.
// Quitting calls quillmark_shutdown once; running work is not waited for.
#ifndef INTERFACE_DESKTOP_QM_APPLICATION_DELEGATE_H_
#define INTERFACE_DESKTOP_QM_APPLICATION_DELEGATE_H_

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QMDocumentController;
class QMMainWindowController;
class QMServiceRegistry;

class QMApplicationDelegate : public QObject {
  Q_OBJECT

 public:
  // What start-up and shut-down call. The defaults use the engine and a modal
  // message box; tests replace them.
  struct Hooks {
    // "" when the archive and the string table are usable, else the message
    // for the user.
    std::function<QString()> checkResources;
    std::function<void()> startup;
    std::function<void()> shutdown;
    // Shows a start-up failure to the user.
    std::function<void(const QString&)> alert;
  };
  static Hooks defaultHooks();

  explicit QMApplicationDelegate(QObject* parent = nullptr);
  QMApplicationDelegate(Hooks hooks, QObject* parent = nullptr);
  ~QMApplicationDelegate() override;

  // The start-up sequence; false (after alerting) when the application cannot
  // run. Shows exactly one window, the main window.
  bool applicationDidFinishLaunching();
  // Calls quillmark_shutdown, once however often the application says it quits.
  void applicationWillTerminate();

  // Made on first read.
  QMServiceRegistry* serviceRegistry();
  QMMainWindowController* mainWindowController();
  // Replace (or with null, drop) the object; a dropped one is made again on its
  // next read.
  void setServiceRegistry(std::unique_ptr<QMServiceRegistry> registry);
  void setMainWindowController(std::unique_ptr<QMMainWindowController> controller);

  // Shows the main window and makes it the active one.
  void showMainUI();

  // The open results and their windows; made on first read. A run that
  // finishes in the main window hands its result here.
  QMDocumentController* documentController();
  // Opens result files given on the command line, each in its own window; a
  // file that is not a readable result is reported and skipped. False when
  // any failed.
  bool openFiles(const QStringList& paths);

 private:
  Hooks hooks_;
  bool terminated_ = false;
  // Declared first so it is destroyed last: the window uses its services.
  std::unique_ptr<QMServiceRegistry> serviceRegistry_;
  std::unique_ptr<QMMainWindowController> mainWindowController_;
  std::unique_ptr<QMDocumentController> documentController_;

  // Sends the main window's finished runs to the result windows.
  void connectMainWindow();
};

#endif  // INTERFACE_DESKTOP_QM_APPLICATION_DELEGATE_H_
