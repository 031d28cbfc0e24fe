// The open results and their windows.
#include "interface/desktop/qm_document_controller.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <utility>

#include "base/logging.h"
#include "interface/desktop/qm_benchmark_results_view_controller.h"
#include "interface/desktop/qm_benchmark_results_window_controller.h"
#include "interface/desktop/qm_window_chrome.h"

// The default alert is a modal warning shown as plain text, so a file name or error text is never
// read as markup. The registry must not be null.
QMDocumentController::QMDocumentController(QMServiceRegistry* registry, QObject* parent)
    : QObject(parent),
      registry_(registry),
      alertHandler_([](const QString& text) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmark"), text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
      }),
      opener_(qmDefaultURLOpener()) {
  QM_CHECK(registry_ != nullptr);
}

QMDocumentController::~QMDocumentController() {
  // Only windows still listed are deleted here; windowClosed has already removed closed ones and
  // handed them to deleteLater.
  for (QMBenchmarkResultsWindowController* controller : windows_) delete controller;
}

QString QMDocumentController::openFilter() {
  // For example "Quillmark Results (*.qk4)".
  return tr("Quillmark Results (*.%1)").arg(QMBenchmarkDocument::kNativeExtension);
}

QMBenchmarkResultsWindowController* QMDocumentController::addDocument(
    QMBenchmarkDocumentPtr document) {
  if (!document) return nullptr;
  auto* controller = new QMBenchmarkResultsWindowController(registry_, std::move(document));
  // The opener and the Dropbox hook are set before prepare_ runs and before the window is placed
  // and shown, so prepare_ sees a fully wired controller already in windows_.
  controller->viewController()->setURLOpener(opener_);
  if (showDropboxPreferences_) {
    controller->viewController()->setShowDropboxPreferences(showDropboxPreferences_);
  }
  connect(controller, &QMBenchmarkResultsWindowController::windowClosed, this,
          &QMDocumentController::windowClosed);
  connect(controller, &QMBenchmarkResultsWindowController::openDocumentRequested, this,
          &QMDocumentController::openDocumentWithDialog);
  windows_ << controller;
  if (prepare_) prepare_(controller);
  cascade_.placeWindow(controller->window());
  controller->showWindow();
  return controller;
}

QMBenchmarkResultsWindowController* QMDocumentController::windowControllerForPath(
    const QString& path) const {
  // Compared as absolute paths, the form readFromFile stores, so "a.qk4" and its full path find
  // the same window.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  for (QMBenchmarkResultsWindowController* controller : windows_) {
    if (controller->document()->filePath() == absolute) return controller;
  }
  return nullptr;
}

QMBenchmarkResultsWindowController* QMDocumentController::openDocument(const QString& path) {
  // A file that is already open is brought forward, not read again.
  if (QMBenchmarkResultsWindowController* open = windowControllerForPath(path)) {
    open->showWindow();
    return open;
  }
  QMBenchmarkDocumentPtr document = QMBenchmarkDocument::create();
  QString error;
  if (!document->readFromFile(path, &error)) {
    qWarning("Quillmark: %s", qPrintable(error));
    if (alertHandler_) alertHandler_(error);
    return nullptr;
  }
  return addDocument(std::move(document));
}

bool QMDocumentController::openDocuments(const QStringList& paths) {
  bool all = true;
  // openDocument is called before "&& all" is evaluated, so one failure does not stop the
  // remaining paths from opening.
  for (const QString& path : paths) all = openDocument(path) != nullptr && all;
  return all;
}

void QMDocumentController::openDocumentWithDialog(QWidget* parent) {
  const QStringList paths = QFileDialog::getOpenFileNames(
      parent, tr("Open Result"),
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), openFilter());
  // A cancelled dialog gives no paths and opens nothing.
  openDocuments(paths);
}

bool QMDocumentController::closeAllWindows() {
  // Works on a copy because each close can remove its controller from windows_ through
  // windowClosed. Newest windows close first, and the first refusal returns false with the rest
  // still open.
  const QList<QMBenchmarkResultsWindowController*> open = windows_;
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if (!windows_.contains(*it)) continue;
    if (!(*it)->window()->close()) return false;
  }
  return true;
}

void QMDocumentController::windowClosed(QMBenchmarkResultsWindowController* controller) {
  // Unknown or already removed controllers are ignored. deleteLater is used because the controller
  // is still emitting windowClosed.
  if (!windows_.removeOne(controller)) return;
  controller->deleteLater();
}
