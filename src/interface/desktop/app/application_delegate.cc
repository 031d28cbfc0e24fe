// Start-up, shut-down and the process-wide objects of the interface.
#include "interface/desktop/app/application_delegate.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <exception>
#include <utility>

#include "base/asset_manager.h"
#include "base/string_table.h"
#include "ferrite/cl/opencl_library.h"
#include "interface/desktop/app/eula_view_controller.h"
#include "interface/desktop/app/menu_controller.h"
#include "interface/desktop/app/service_registry.h"
#include "interface/desktop/app/string_bridge.h"
#include "interface/desktop/app/user_settings.h"
#include "interface/desktop/look/utilities.h"
#include "interface/desktop/look/window_chrome.h"
#include "interface/desktop/main_window/main_view_controller.h"
#include "interface/desktop/main_window/main_window_controller.h"
#include "interface/desktop/preferences/preferences_window_controller.h"
#include "interface/desktop/results/benchmark_document.h"
#include "interface/desktop/results/document_controller.h"
#include "interface/desktop/results/hardened_web_view.h"
#include "interface/desktop/run/benchmark_runner_service.h"
#include "quillmark/startup.h"

namespace {

// The archive's own text for a missing or damaged archive, when its table could
// be read at all, else the same words built in.
QString resourceFailureText() {
  try {
    const QString text = QMStringBridge::stringForKey("error_asset_load");
    if (!text.isEmpty()) return text;
  } catch (const std::exception&) {
  }
  return QObject::tr(
      "The program's data file quillmark.qmar is missing or damaged. Please reinstall Quillmark.");
}

QString checkEngineResources() {
  try {
    AssetManager::instance();
    // Every label and message of the interface reads this table.
    if (!AssetManager::file_exists("l10n/en.json") || StringTable::instance()->size() == 0) {
      return resourceFailureText();
    }
  } catch (const std::exception& e) {
    qCritical("Quillmark: %s", e.what());
    return resourceFailureText();
  }
  return QString();
}

}  // namespace

QString QMApplicationDelegate::verifyArchiveDigests() {
  try {
    // The same check the backend makes before a run's first workload.
    std::string problem;
    if (!AssetManager::instance()->verify_entries(&problem)) {
      qCritical("Quillmark: %s", problem.c_str());
      return resourceFailureText();
    }
  } catch (const std::exception& e) {
    qCritical("Quillmark: %s", e.what());
    return resourceFailureText();
  }
  return QString();
}

QMApplicationDelegate::Hooks QMApplicationDelegate::defaultHooks() {
  Hooks hooks;
  hooks.checkResources = checkEngineResources;
  hooks.startup = [] { quillmark::quillmark_startup(); };
  hooks.shutdown = [] { quillmark::quillmark_shutdown(); };
  hooks.quit = [] { QCoreApplication::quit(); };
  hooks.alert = [](const QString& text) {
    qCritical("Quillmark: %s", qPrintable(text));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quillmark"), text, QMessageBox::Ok);
    qmShowPlainText(&box);
    box.exec();
  };
  return hooks;
}

QMApplicationDelegate::QMApplicationDelegate(QObject* parent)
    : QMApplicationDelegate(defaultHooks(), parent) {}

QMApplicationDelegate::QMApplicationDelegate(Hooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)) {}

QMApplicationDelegate::~QMApplicationDelegate() {
  menuController_.reset();
  // The windows go before the services they show.
  documentController_.reset();
  eulaWindowController_.reset();
  preferencesWindowController_.reset();
  mainWindowController_.reset();
  serviceRegistry_.reset();
}

bool QMApplicationDelegate::applicationDidFinishLaunching() {
  const QString failure = hooks_.checkResources ? hooks_.checkResources() : QString();
  if (!failure.isEmpty()) {
    if (hooks_.alert) hooks_.alert(failure);
    return false;
  }
  if (hooks_.startup) hooks_.startup();
  // The web engine adds variables to the process environment as it comes up
  // (with its first profile). setenv() then moves the environment's table,
  // and a thread reading it meanwhile (getenv, the environment a probe's child
  // is given) reads freed memory and may crash: bring the engine up before the
  // services' worker threads start, not with the main window's first view.
  qmContentWebProfile();
  // The OpenCL runtime does the same when a worker first asks it for a device,
  // while the UI reads the environment building a web view: its variable is
  // made here, whatever the start-up hook did.
  ferrite::initialize_opencl();
  // The machine's description is read on the service's worker while the window
  // comes up.
  serviceRegistry();
  // The main menu, without the items this build does not offer.
  menuController()->installMenus(mainWindowController()->window()->menuBar());
  menuController()->configure();
  showMainUI();
  startArchiveCheck();
  return true;
}

void QMApplicationDelegate::startArchiveCheck() {
  if (!hooks_.verifyArchive) return;
  QPointer<QMApplicationDelegate> self(this);
  std::function<QString()> verify = hooks_.verifyArchive;
  // The benchmark queue runs one task at a time: a run asked for meanwhile
  // waits behind the check.
  serviceRegistry()->benchmarkRunnerService()->operationQueue()->start([self, verify] {
    const QString failure = verify();
    if (failure.isEmpty()) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, failure] {
          if (!self) return;
          if (self->hooks_.alert) self->hooks_.alert(failure);
          emit self->installationDamaged(failure);
        },
        Qt::QueuedConnection);
  });
}

bool QMApplicationDelegate::requestQuit() {
  if (mainWindowController_ && !mainWindowController_->mainViewController()->stopRunForQuit()) {
    return false;
  }
  if (documentController_ && !documentController_->closeAllWindows()) return false;
  if (hooks_.quit) hooks_.quit();
  return true;
}

void QMApplicationDelegate::applicationWillTerminate() {
  if (terminated_) return;
  terminated_ = true;
  if (hooks_.shutdown) hooks_.shutdown();
}

QMServiceRegistry* QMApplicationDelegate::serviceRegistry() {
  if (!serviceRegistry_) serviceRegistry_ = std::make_unique<QMServiceRegistry>();
  return serviceRegistry_.get();
}

QMMainWindowController* QMApplicationDelegate::mainWindowController() {
  if (!mainWindowController_) {
    mainWindowController_ = std::make_unique<QMMainWindowController>(serviceRegistry());
    connectMainWindow();
  }
  return mainWindowController_.get();
}

QMMenuController* QMApplicationDelegate::menuController() {
  if (!menuController_) menuController_ = std::make_unique<QMMenuController>(this);
  return menuController_.get();
}

void QMApplicationDelegate::setServiceRegistry(std::unique_ptr<QMServiceRegistry> registry) {
  serviceRegistry_ = std::move(registry);
}

void QMApplicationDelegate::setMainWindowController(
    std::unique_ptr<QMMainWindowController> controller) {
  mainWindowController_ = std::move(controller);
  if (mainWindowController_) connectMainWindow();
}

void QMApplicationDelegate::showMainUI() { mainWindowController()->showWindow(); }

QMPreferencesWindowController* QMApplicationDelegate::preferencesWindowController() {
  if (!preferencesWindowController_) {
    preferencesWindowController_ =
        std::make_unique<QMPreferencesWindowController>(serviceRegistry()->dropboxService());
    // Its own File menu, then the application's: Quit and the main window are
    // reachable from it too.
    menuController()->installWindowMenus(preferencesWindowController_->menuBar());
  }
  return preferencesWindowController_.get();
}

void QMApplicationDelegate::showPreferencesWindow(int pane) {
  QMPreferencesWindowController* controller = preferencesWindowController();
  // Over the main window, where the user asked for it.
  controller->showWindow(mainWindowController_ ? mainWindowController_->window() : nullptr);
  controller->switchTo(pane);
}

QMEULAWindowController* QMApplicationDelegate::eulaWindowController() {
  if (!eulaWindowController_) eulaWindowController_ = std::make_unique<QMEULAWindowController>();
  return eulaWindowController_.get();
}

void QMApplicationDelegate::showEULAUI() {
  QMEULAWindowController* window = eulaWindowController();
  QPointer<QMApplicationDelegate> self(this);
  window->setEULAAcceptedBlock([self] {
    if (!self) return;
    QMUserSettings::sharedUserSettings().setAgreedToEULA(true);
    self->eulaWindowController()->close();
    self->showMainUI();
  });
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
  window->raise();
  window->activateWindow();
}

QMDocumentController* QMApplicationDelegate::documentController() {
  if (!documentController_) {
    documentController_ = std::make_unique<QMDocumentController>(serviceRegistry());
    documentController_->setShowDropboxPreferences([this] { showPreferencesWindow(0); });
    // Result windows carry the application's menus too: with the main window
    // closed, they are the way back to it.
    documentController_->setWindowMenus(
        [this](QMenuBar* bar) { menuController()->installWindowMenus(bar); });
  }
  return documentController_.get();
}

bool QMApplicationDelegate::openFiles(const QStringList& paths) {
  return documentController()->openDocuments(paths);
}

void QMApplicationDelegate::connectMainWindow() {
  connect(mainWindowController_->mainViewController(),
          &QMMainViewController::benchmarkDocumentReady, this,
          [this](QMBenchmarkDocumentRef document) {
            if (!document) return;
            QMBenchmarkDocumentPtr result =
                QMBenchmarkDocument::create(retain_ref<quillmark::Document>(document.get()));
            // A run's result is in no file yet: closing its window asks first.
            result->setModified(true);
            documentController()->addDocument(std::move(result));
          });
  // Agreeing to stop a run by closing the main window quits.
  mainWindowController_->mainViewController()->setQuitHandler([this] { requestQuit(); });
}
