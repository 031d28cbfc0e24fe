// QMMenuController: the main window's menu commands that belong to no document
// or pane: bringing the main window back, the product's web pages and the
// feedback mail in the user's browser and mail program, and installing the
// console command (after asking, with a second alert saying how it went).
//
// The web pages live on two configured hosts, the product's own site and the
// maker's, read from the settings ("links/productHost", "links/makerHost",
// "links/feedbackAddress") with built-in defaults. Every page opens over https;
// a configured value that is no plain host name (or mail address) is ignored in
// favour of the default, so a setting can change which server is asked but not
// turn the address into something else.
//
// Every window carries the application's menus (the main window also File ›
// Open…), so the main window can be brought back from any of them. The main
// window's menus carry a check-for-updates item and a tools item that this build
// does not offer; configure() takes them out again at start-up.
#ifndef INTERFACE_DESKTOP_APP_MENU_CONTROLLER_H_
#define INTERFACE_DESKTOP_APP_MENU_CONTROLLER_H_

#include <QAction>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QMApplicationDelegate;
class QMenu;
class QMenuBar;
class QSettings;

class QMMenuController : public QObject {
  Q_OBJECT

 public:
  // The pages the Help menu opens.
  enum class WebPage { kWebsite, kSupport, kLicense, kAcknowledgements, kNews, kFeedback };

  // Hands an address to the user's browser or mail program.
  using URLOpener = std::function<void(const QUrl&)>;
  // Installs the console command; true when the link was made.
  using Installer = std::function<bool()>;

  static const char kDefaultProductHost[];      // "quillmark.example"
  static const char kDefaultMakerHost[];        // "www.quillmark.example"
  static const char kDefaultFeedbackAddress[];  // "feedback@quillmark.example"

  // delegate gives the main window; it must not be null (a programming error
  // stops the program). The defaults open addresses with QDesktopServices,
  // install with installTerminalCommand() and read the application's settings.
  explicit QMMenuController(QMApplicationDelegate* delegate, QObject* parent = nullptr);
  ~QMMenuController() override;

  // The address of a page under the given settings (null: the application's).
  static QUrl webPageURL(WebPage page, QSettings* settings = nullptr);

  // Fills the main window's bar with the application's menus (Quillmark, File
  // with Open…, Window, Help) and connects the two outlets.
  void installMenus(QMenuBar* bar);
  // Gives another window's bar (a result window's, which has its own File menu)
  // the application's menus: Quillmark in front, Window and Help behind, so the
  // main window and Quit are reachable from every window.
  void installWindowMenus(QMenuBar* bar);
  // Removes the check-for-updates and tools items from their menus; an item
  // that is not set is skipped.
  void configure();

  QAction* checkForUpdatesMenuItem() const { return checkForUpdatesMenuItem_; }
  QAction* toolMenuItem() const { return toolMenuItem_; }
  void setCheckForUpdatesMenuItem(QAction* item) { checkForUpdatesMenuItem_ = item; }
  void setToolMenuItem(QAction* item) { toolMenuItem_ = item; }

  // Seams for tests; the settings object is not owned.
  void setURLOpener(URLOpener opener) { opener_ = std::move(opener); }
  void setInstaller(Installer installer) { installer_ = std::move(installer); }
  void setSettings(QSettings* settings) { settings_ = settings; }

  // The alert the controller shows on the main window right now, if any.
  QMessageBox* currentAlert() const { return currentAlert_; }

 public slots:
  void handleShowMainWindow();
  // Asks for result files and opens them, over the main window.
  void openDocument();
  // The preferences window as it was last left, and on its Dropbox pane.
  void handleShowPreferencesWindow();
  void showDropboxPreferencesWindow();
  void openQuillmarkWebsite();
  void openQuillmarkSupportWebsite();
  void openQuillmarkLicenseWebsite();
  void openQuillmarkAcknowledgementsWebsite();
  void openQuillmarkNewsUrl();
  void openQuillmarkFeedbackUrl();
  // Does nothing: this build offers no updates.
  void checkForUpdates();
  // Asks first; installs only when the user confirms, then tells how it went.
  void installTerminalCommand();

 private:
  void openPage(WebPage page);
  // The Quillmark menu; with outlets, its check-for-updates item is kept.
  QMenu* makeApplicationMenu(QWidget* parent, bool outlets);
  void addWindowAndHelpMenus(QMenuBar* bar, bool outlets);
  QWidget* mainWindow() const;
  // A window-modal alert on the main window; deletes itself when closed.
  QMessageBox* makeAlert(const QString& title, const QString& body);
  void showInstallOutcome(bool installed);

  QMApplicationDelegate* delegate_;
  QPointer<QAction> checkForUpdatesMenuItem_;
  QPointer<QAction> toolMenuItem_;
  QPointer<QMessageBox> currentAlert_;
  URLOpener opener_;
  Installer installer_;
  QSettings* settings_ = nullptr;
};

#endif  // INTERFACE_DESKTOP_APP_MENU_CONTROLLER_H_
