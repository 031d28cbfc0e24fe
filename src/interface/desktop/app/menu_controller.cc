// The menu controller.
#include "interface/desktop/app/menu_controller.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

#include "interface/desktop/app/application_delegate.h"
#include "interface/desktop/app/settings_keys.h"
#include "interface/desktop/app/string_bridge.h"
#include "interface/desktop/app/terminal_command_installer.h"
#include "interface/desktop/look/utilities.h"
#include "interface/desktop/look/window_chrome.h"
#include "interface/desktop/main_window/main_window_controller.h"
#include "interface/desktop/preferences/preferences_window_controller.h"
#include "interface/desktop/results/document_controller.h"
#include "interface/desktop/results/hardened_web_view.h"
#include "quillmark/upload/browser.h"

// The defaults, used whenever the matching setting is unset, blank or refused by the checks below.
const char QMMenuController::kDefaultProductHost[] = "quillmark.example";
const char QMMenuController::kDefaultMakerHost[] = "www.quillmark.example";
const char QMMenuController::kDefaultFeedbackAddress[] = "feedback@quillmark.example";

namespace {

// A host setting, or the default when it is unset or could change more than
// the server (a path, credentials, a query).
QString hostSetting(QSettings& settings, const char* key, const char* fallback) {
  // Trimmed, so spaces around a value in the settings do not make a good host fail.
  const QString value = settings.value(key).toString().trimmed();
  if (value.isEmpty()) return fallback;
  // A value the host check refuses is logged with its key and replaced by the fallback.
  if (!quillmark::is_valid_browser_host(qmToStdString(value))) {
    qWarning("Quillmark: Ignoring setting %s=\"%s\": not a host name", key, qPrintable(value));
    return fallback;
  }
  return value;
}

// Returns the configured feedback address only when it passes every check below, otherwise the
// default.
QString feedbackAddress(QSettings& settings) {
  const QString value = settings.value(qm_settings::kLinksFeedbackAddress).toString().trimmed();
  if (value.isEmpty()) return QMMenuController::kDefaultFeedbackAddress;
  // One plain local part and a host: nothing that could add recipients,
  // headers or a body to the mail.
  static const QRegularExpression local("^[A-Za-z0-9._+-]+$");
  // Only the first '@' splits the address: the part before it is the local part and everything
  // after it is the host.
  const qsizetype at = value.indexOf('@');
  // at is -1 when there is no '@' and 0 when the local part is empty; both fail here. "me@host:25"
  // fails on the colon, and "a,b@host" fails on the local pattern.
  if (at <= 0 || !local.match(value.left(at)).hasMatch() ||
      !quillmark::is_valid_browser_host(qmToStdString(value.mid(at + 1))) ||
      value.mid(at + 1).contains(':')) {
    qWarning("Quillmark: Ignoring setting links/feedbackAddress=\"%s\": not a mail address",
             qPrintable(value));
    return QMMenuController::kDefaultFeedbackAddress;
  }
  return value;
}

QUrl httpsURL(const QString& host, const QString& path) {
  return QUrl(QStringLiteral("https://%1%2").arg(host, path), QUrl::StrictMode);
}

}  // namespace

// opener_ fetches qmDefaultURLOpener() on every call. The leading :: in installer_ selects the
// free installTerminalCommand(), not this class's member of the same name.
QMMenuController::QMMenuController(QMApplicationDelegate* delegate, QObject* parent)
    : QObject(parent),
      delegate_(delegate),
      opener_([](const QUrl& url) { qmDefaultURLOpener()(url); }),
      installer_([] { return ::installTerminalCommand(); }) {
  // Every command dereferences delegate_ without checking, so a null delegate stops the program
  // here.
  if (delegate_ == nullptr) qFatal("application delegate can't be nil to run QMMenuController");
}

// currentAlert_ is a QPointer and becomes null once its alert is deleted, so only an alert that
// still exists is deleted here.
QMMenuController::~QMMenuController() {
  if (currentAlert_) delete currentAlert_.data();
}

// Reads the settings on each call, so a changed host takes effect the next time a page is opened.
QUrl QMMenuController::webPageURL(WebPage page, QSettings* settings) {
  QSettings applicationSettings;
  QSettings& s = settings != nullptr ? *settings : applicationSettings;
  const QString product = hostSetting(s, qm_settings::kLinksProductHost, kDefaultProductHost);
  const QString maker = hostSetting(s, qm_settings::kLinksMakerHost, kDefaultMakerHost);
  switch (page) {
    case WebPage::kWebsite:
      return httpsURL(product, "/");
    case WebPage::kSupport:
      return httpsURL(maker, "/discussions/quillmark");
    case WebPage::kLicense:
      return httpsURL(maker, "/legal/eula-v4.html");
    case WebPage::kAcknowledgements:
      return httpsURL(maker, "/legal/acknowledgements-v4.html");
    case WebPage::kNews:
      return httpsURL(maker, "/blog/");
    case WebPage::kFeedback:
      // The address has passed feedbackAddress(), so the query carries only the fixed subject; %20
      // encodes its space.
      return QUrl("mailto:" + feedbackAddress(s) + "?subject=Quillmark%20Feedback",
                  QUrl::StrictMode);
  }
  // Reached only for a value outside the enum; the empty URL is invalid, so openPage() opens
  // nothing.
  return QUrl();
}

// The menus end up in the order Quillmark, File, Window, Help; outlets is true, so the
// check-for-updates and tools actions are stored.
void QMMenuController::installMenus(QMenuBar* bar) {
  bar->addMenu(makeApplicationMenu(bar, true));
  QMenu* file = bar->addMenu(tr("&File"));
  QAction* open = file->addAction(tr("&Open…"), this, &QMMenuController::openDocument);
  open->setShortcut(QKeySequence::Open);
  addWindowAndHelpMenus(bar, true);
}

// The Quillmark menu goes in front of the window's first existing menu, or at the end of an empty
// bar. outlets is false, so the stored actions keep pointing at the main window's items.
void QMMenuController::installWindowMenus(QMenuBar* bar) {
  QMenu* application = makeApplicationMenu(bar, false);
  const QList<QAction*> existing = bar->actions();
  bar->insertMenu(existing.isEmpty() ? nullptr : existing.first(), application);
  addWindowAndHelpMenus(bar, false);
}

QMenu* QMMenuController::makeApplicationMenu(QWidget* parent, bool outlets) {
  auto* application = new QMenu(tr("&Quillmark"), parent);
  QAction* preferences = application->addAction(tr("Preferences..."), this,
                                                &QMMenuController::handleShowPreferencesWindow);
  preferences->setShortcut(QKeySequence::Preferences);
  application->addAction(tr("Dropbox..."), this, &QMMenuController::showDropboxPreferencesWindow);
  application->addSeparator();
  application->addAction(tr("Install Command-Line Tool..."), this,
                         &QMMenuController::installTerminalCommand);
  if (outlets) {
    // Only with outlets is the action stored, so configure() can take it out later.
    checkForUpdatesMenuItem_ = application->addAction(tr("Check for Updates..."), this,
                                                      &QMMenuController::checkForUpdates);
  }
  application->addSeparator();
  // Quitting asks about a running benchmark and unsaved results first.
  QAction* quit = application->addAction(tr("&Quit"), this, [this] { delegate_->requestQuit(); });
  quit->setShortcut(QKeySequence::Quit);
  return application;
}

void QMMenuController::addWindowAndHelpMenus(QMenuBar* bar, bool outlets) {
  QMenu* window = bar->addMenu(tr("&Window"));
  window->addAction(tr("Quillmark"), this, &QMMenuController::handleShowMainWindow);
  // The tools item has no slot; it is stored only so configure() can remove it.
  if (outlets) toolMenuItem_ = window->addAction(tr("Tools"));

  QMenu* help = bar->addMenu(tr("&Help"));
  help->addAction(tr("Quillmark Website"), this, &QMMenuController::openQuillmarkWebsite);
  help->addAction(tr("Quillmark Support"), this, &QMMenuController::openQuillmarkSupportWebsite);
  help->addAction(tr("News"), this, &QMMenuController::openQuillmarkNewsUrl);
  help->addSeparator();
  help->addAction(tr("License Agreement"), this, &QMMenuController::openQuillmarkLicenseWebsite);
  help->addAction(tr("Acknowledgements"), this,
                  &QMMenuController::openQuillmarkAcknowledgementsWebsite);
  help->addSeparator();
  help->addAction(tr("Send Feedback..."), this, &QMMenuController::openQuillmarkFeedbackUrl);
}

// The actions are only detached from their widgets, not deleted, so the getters still return them.
void QMMenuController::configure() {
  for (QAction* item : {checkForUpdatesMenuItem_.data(), toolMenuItem_.data()}) {
    if (item == nullptr) continue;
    for (QObject* owner : item->associatedObjects()) {
      // Only widget owners, such as the menus, can have the action removed this way.
      if (QWidget* menu = qobject_cast<QWidget*>(owner)) menu->removeAction(item);
    }
  }
}

void QMMenuController::handleShowMainWindow() { delegate_->showMainUI(); }

// The open dialog is parented on the main window.
void QMMenuController::openDocument() {
  delegate_->documentController()->openDocumentWithDialog(mainWindow());
}

void QMMenuController::handleShowPreferencesWindow() {
  // A number with no pane leaves the pane the window last showed.
  delegate_->showPreferencesWindow(-1);
}

// Pane number 0, which this command uses as the Dropbox pane.
void QMMenuController::showDropboxPreferencesWindow() { delegate_->showPreferencesWindow(0); }

void QMMenuController::openQuillmarkWebsite() { openPage(WebPage::kWebsite); }
void QMMenuController::openQuillmarkSupportWebsite() { openPage(WebPage::kSupport); }
void QMMenuController::openQuillmarkLicenseWebsite() { openPage(WebPage::kLicense); }
void QMMenuController::openQuillmarkAcknowledgementsWebsite() {
  openPage(WebPage::kAcknowledgements);
}
void QMMenuController::openQuillmarkNewsUrl() { openPage(WebPage::kNews); }
void QMMenuController::openQuillmarkFeedbackUrl() { openPage(WebPage::kFeedback); }

void QMMenuController::checkForUpdates() {}

// Uses settings_ when set, else the application's settings; with no opener or an invalid URL
// nothing opens.
void QMMenuController::openPage(WebPage page) {
  const QUrl url = webPageURL(page, settings_);
  if (opener_ && url.isValid()) opener_(url);
}

// The window that alerts and the open dialog are parented on.
QWidget* QMMenuController::mainWindow() const {
  return delegate_->mainWindowController()->window();
}

// currentAlert_ always names the latest alert; an earlier one is replaced in the pointer but keeps
// its own lifetime.
QMessageBox* QMMenuController::makeAlert(const QString& title, const QString& body) {
  currentAlert_ = qmMakeInformationAlert(mainWindow(), title, body);
  return currentAlert_;
}

void QMMenuController::installTerminalCommand() {
  QMessageBox* alert = makeAlert(QMStringBridge::stringForKey("macosx_terminal_title"),
                                 QMStringBridge::stringForKey("macosx_terminal_body"));
  QPushButton* create = alert->addButton(QMStringBridge::stringForKey("macosx_terminal_create"),
                                         QMessageBox::AcceptRole);
  alert->addButton(QMStringBridge::stringForKey("dialog_cancel"), QMessageBox::RejectRole);
  alert->setDefaultButton(create);
  // finished is emitted on any way of closing the box; only a click on the create button installs.
  // An empty installer counts as a failure.
  connect(alert, &QMessageBox::finished, this, [this, alert, create] {
    if (alert->clickedButton() != create) return;
    const bool installed = installer_ ? installer_() : false;
    // The outcome opens once the question has gone.
    QTimer::singleShot(0, this, [this, installed] { showInstallOutcome(installed); });
  });
  alert->open();
}

// Picks the success or failure title and body by the installer's result; the only button is Ok.
void QMMenuController::showInstallOutcome(bool installed) {
  QMessageBox* alert =
      installed ? makeAlert(QMStringBridge::stringForKey("macosx_terminal_success_title"),
                            QMStringBridge::stringForKey("macosx_terminal_success_body"))
                : makeAlert(QMStringBridge::stringForKey("macosx_terminal_failure_title"),
                            QMStringBridge::stringForKey("macosx_terminal_failure_body"));
  alert->setStandardButtons(QMessageBox::Ok);
  alert->open();
}
