// QMApplicationDelegate: the application's start-up and shut-down, and the
// owner of the process-wide objects the rest of the interface reaches through
// it: the service registry and the main window's controller, each made on
// first use and kept until the process ends.
//
// Start-up checks the asset archive and its string table first: without them
// the application can show nothing, so it says so in a message box and
// applicationDidFinishLaunching() answers false (main then exits with status
// 1). Then it starts the engine (quillmark_startup) and the web engine (which
// changes the process environment, so before any worker thread of the
// services runs), gives the main window its menus (without the items this
// build does not offer) and shows it. Reading and checking every entry of the
// archive takes a while, so that check runs after the window is up, off the UI
// thread but ahead of any run.
// Quitting (Quillmark › Quit, Ctrl+Q, closing the main window during a run)
// goes through requestQuit(): a running benchmark is stopped only when the
// user agrees, and every result window closes as the user would close it,
// asking to save what is not saved. The application then quits; shutting down
// calls quillmark_shutdown once, and uploads under way are cancelled, not
// waited for.
#ifndef INTERFACE_DESKTOP_APP_APPLICATION_DELEGATE_H_
#define INTERFACE_DESKTOP_APP_APPLICATION_DELEGATE_H_

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QMDocumentController;
class QMEULAWindowController;
class QMMainWindowController;
class QMPreferencesWindowController;
class QMMenuController;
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
    // Checks every entry of the archive against its digest; "" when all match,
    // else the message for the user. Runs on the benchmark queue's thread, so
    // no run starts before it has finished. Unset (the default, as tests
    // want): no check; the program sets verifyArchiveDigests.
    std::function<QString()> verifyArchive;
    // Ends the event loop once the user has agreed to quit.
    std::function<void()> quit;
  };
  static Hooks defaultHooks();

  // Checks every entry of the archive against its digest
  // (AssetManager::verify_entries); "" when all match, else the
  // damaged-installation message (the cause is logged). A damaged entry behind an intact directory
  // is otherwise found only when a run reaches the workload that reads it, minutes later. Takes a
  // while: never on the UI thread.
  static QString verifyArchiveDigests();

  explicit QMApplicationDelegate(QObject* parent = nullptr);
  QMApplicationDelegate(Hooks hooks, QObject* parent = nullptr);
  ~QMApplicationDelegate() override;

  // The start-up sequence; false (after alerting) when the application cannot
  // run. Shows exactly one window, the main window.
  bool applicationDidFinishLaunching();
  // The user asked to quit: false, with everything left as it was but a run
  // the user agreed to stop, when the user chose to stay.
  bool requestQuit();
  // Calls quillmark_shutdown, once however often the application says it quits.
  void applicationWillTerminate();

 signals:
  // The archive check of start-up found a damaged entry; the user has been
  // alerted with text. The program ends on it (a run would fail only at its
  // end, with no word of why).
  void installationDamaged(const QString& text);

 public:
  // Made on first read.
  QMServiceRegistry* serviceRegistry();
  QMMainWindowController* mainWindowController();
  // The main menu's commands; made on first read.
  QMMenuController* menuController();
  // Replace (or with null, drop) the object; a dropped one is made again on its
  // next read.
  void setServiceRegistry(std::unique_ptr<QMServiceRegistry> registry);
  void setMainWindowController(std::unique_ptr<QMMainWindowController> controller);

  // Shows the main window and makes it the active one.
  void showMainUI();

  // The preferences window, made on first read and kept.
  QMPreferencesWindowController* preferencesWindowController();
  // Shows the preferences window, then selects the pane of that number (0 is
  // the Dropbox pane; a number with no installed pane leaves the pane as is).
  void showPreferencesWindow(int pane);

  // The end-user agreement window, made on first read and kept.
  QMEULAWindowController* eulaWindowController();
  // Shows the agreement window application-modal. Agreeing records it in
  // QMUserSettings, closes the window and shows the main window; declining
  // quits. Launching never calls it.
  void showEULAUI();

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
  std::unique_ptr<QMPreferencesWindowController> preferencesWindowController_;
  std::unique_ptr<QMEULAWindowController> eulaWindowController_;
  std::unique_ptr<QMDocumentController> documentController_;
  // Declared after the windows: it goes first, with its alerts on the main window.
  std::unique_ptr<QMMenuController> menuController_;

  // Sends the main window's finished runs to the result windows.
  void connectMainWindow();
  // Runs hooks_.verifyArchive on the benchmark queue; alerts and signals
  // installationDamaged when it fails.
  void startArchiveCheck();
};

#endif  // INTERFACE_DESKTOP_APP_APPLICATION_DELEGATE_H_
