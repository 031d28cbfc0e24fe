// The open results and their windows.
#include "interface/desktop/results/document_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "base/logging.h"
#include "base/path_provider.h"
#include "interface/desktop/look/window_chrome.h"
#include "interface/desktop/results/benchmark_results_view_controller.h"
#include "interface/desktop/results/benchmark_results_window_controller.h"

QMDocumentController::QMDocumentController(QMServiceRegistry* registry, QObject* parent)
    : QObject(parent),
      registry_(registry),
      alertHandler_([](const QString& text) {
        // Plain text, so that an error message holding markup-like characters is shown as written.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmark"), text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
      }),
      opener_(qmDefaultURLOpener()) {
  QM_CHECK(registry_ != nullptr);
}

QMDocumentController::~QMDocumentController() {
  // Windows that closed were already taken out of windows_ and handed to deleteLater, so only the
  // controllers still listed are deleted here, each once.
  for (QMBenchmarkResultsWindowController* controller : windows_) delete controller;
}

QString QMDocumentController::resultsFolder() {
  // An empty data directory, or a results folder that does not exist, falls back to the home
  // folder; nothing is created.
  const std::string data = intended_application_data_directory();
  if (!data.empty()) {
    const QString folder =
        QDir(QString::fromStdString(data)).filePath(QStringLiteral("Quillmark/results"));
    if (QFileInfo(folder).isDir()) return QFileInfo(folder).absoluteFilePath();
  }
  return QDir::homePath();
}

QString QMDocumentController::openFilter() {
  return tr("Quillmark Results (*.%1)").arg(QMBenchmarkDocument::kNativeExtension);
}

QMBenchmarkResultsWindowController* QMDocumentController::addDocument(
    QMBenchmarkDocumentPtr document) {
  if (!document) return nullptr;
  auto* controller = new QMBenchmarkResultsWindowController(registry_, std::move(document));
  controller->viewController()->setURLOpener(opener_);
  // Passed on only once a handler has been installed.
  if (showDropboxPreferences_) {
    controller->viewController()->setShowDropboxPreferences(showDropboxPreferences_);
  }
  connect(controller, &QMBenchmarkResultsWindowController::windowClosed, this,
          &QMDocumentController::windowClosed);
  connect(controller, &QMBenchmarkResultsWindowController::openDocumentRequested, this,
          &QMDocumentController::openDocumentWithDialog);
  // Listed first, so that windowControllers() already includes this window when the menu and
  // preparation hooks run; both run before placing and showing, so a test's choosers are in place
  // before the window appears.
  windows_ << controller;
  if (windowMenus_) windowMenus_(controller->window()->menuBar());
  if (prepare_) prepare_(controller);
  cascade_.placeWindow(controller->window());
  controller->showWindow();
  return controller;
}

QMBenchmarkResultsWindowController* QMDocumentController::windowControllerForPath(
    const QString& path) const {
  // Made absolute, so that a relative path from the command line finds the window of the same
  // file.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  for (QMBenchmarkResultsWindowController* controller : windows_) {
    if (controller->document()->filePath() == absolute) return controller;
  }
  return nullptr;
}

QMBenchmarkResultsWindowController* QMDocumentController::openDocument(const QString& path) {
  if (QMBenchmarkResultsWindowController* open = windowControllerForPath(path)) {
    open->showWindow();
    return open;
  }
  // The read runs a nested event loop, and this controller may be deleted while it runs.
  QPointer<QMDocumentController> self(this);
  std::optional<QMBenchmarkDocument::FileContents> contents = readOffTheUIThread(path);
  // The application may have quit, and taken this controller, while it waited.
  if (!self || !contents) return nullptr;
  QMBenchmarkDocumentPtr document = QMBenchmarkDocument::create();
  QString error;
  if (!document->adoptFileContents(std::move(*contents), path, &error)) {
    qWarning("Quillmark: %s", qPrintable(error));
    if (alertHandler_) alertHandler_(error);
    return nullptr;
  }
  return addDocument(std::move(document));
}

std::optional<QMBenchmarkDocument::FileContents> QMDocumentController::readOffTheUIThread(
    const QString& path) {
  // What the worker hands back; shared so that a worker outliving this call
  // (the application quit meanwhile) writes into something that still exists.
  struct Shared {
    std::mutex lock;
    std::optional<QMBenchmarkDocument::FileContents> contents;
    std::atomic<int> percent{0};
  };
  // Held by both sides, so a worker that finishes after this call has returned still writes into
  // live memory.
  auto shared = std::make_shared<Shared>();
  QEventLoop loop;
  // Guards the queued quit: once the loop has been destroyed, quitting it does nothing.
  QPointer<QEventLoop> waiting(&loop);
  QThreadPool::globalInstance()->start([shared, path, waiting] {
    QMBenchmarkDocument::FileContents read = QMBenchmarkDocument::readResultFile(
        path, [&shared](int percent) { shared->percent = percent; });
    {
      std::lock_guard<std::mutex> hold(shared->lock);
      // Locked because the UI thread takes the contents under the same mutex after the loop ends.
      shared->contents = std::move(read);
    }
    // Queued: the loop lives on the UI thread, and may be gone by now.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [waiting] {
          if (waiting) waiting->quit();
        },
        Qt::QueuedConnection);
  });
  // Most results are read before anyone could see a dialog; a slow disk or a
  // large file shows how far it got, and the other windows keep working.
  std::unique_ptr<QProgressDialog> progress;
  QTimer tick;
  // Ticks every 100 ms; with kProgressDelayMs at 400, the dialog appears on the fourth tick, and
  // only if the read is still running by then.
  tick.setInterval(100);
  QElapsedTimer started;
  started.start();
  connect(&tick, &QTimer::timeout, &loop, [&] {
    if (!progress && started.elapsed() >= kProgressDelayMs) {
      progress = std::make_unique<QProgressDialog>(
          tr("Opening \u201c%1\u201d\u2026").arg(QFileInfo(path).fileName()), QString(), 0, 100);
      progress->setWindowTitle(QStringLiteral("Quillmark"));
      progress->setMinimumDuration(0);
      // The delay has already passed, so the dialog shows at once; it does not close itself at 100
      // and goes only when progress is destroyed on return.
      progress->setAutoClose(false);
      progress->show();
    }
    if (progress) progress->setValue(shared->percent);
  });
  tick.start();
  // Runs even when the worker has already finished: its quit is queued behind
  // whatever was posted before, which is handled first.
  loop.exec();
  std::lock_guard<std::mutex> hold(shared->lock);
  // Empty when the loop ended because the application is quitting.
  return std::move(shared->contents);
}

bool QMDocumentController::openDocuments(const QStringList& paths) {
  bool all = true;
  // The call comes before `&& all`, so every path is still tried after a failure.
  for (const QString& path : paths) all = openDocument(path) != nullptr && all;
  return all;
}

void QMDocumentController::openDocumentWithDialog(QWidget* parent) {
  const QStringList paths =
      QFileDialog::getOpenFileNames(parent, tr("Open Result"), resultsFolder(), openFilter());
  openDocuments(paths);
}

bool QMDocumentController::closeAllWindows() {
  // A copy, because a window that closes removes its controller from windows_ during the loop.
  const QList<QMBenchmarkResultsWindowController*> open = windows_;
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    // Skips a controller that an earlier close has already removed.
    if (!windows_.contains(*it)) continue;
    // close() returns false when the window stays open (Cancel, or a save that did not happen).
    if (!(*it)->window()->close()) return false;
  }
  return true;
}

void QMDocumentController::windowClosed(QMBenchmarkResultsWindowController* controller) {
  // A controller that is not listed, or was already removed, is ignored, so it is never scheduled
  // for deletion twice.
  if (!windows_.removeOne(controller)) return;
  // Deferred, because the signal comes from the controller itself.
  controller->deleteLater();
}
