// A result window and its File menu.
#include "interface/desktop/results/benchmark_results_window_controller.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>
#include <QWebEngineView>
#include <string>
#include <utility>

#include "base/atomic_file.h"
#include "base/file_path.h"
#include "base/logging.h"
#include "interface/desktop/app/string_bridge.h"
#include "interface/desktop/look/window_chrome.h"
#include "interface/desktop/results/benchmark_results_view_controller.h"
#include "interface/desktop/results/document_controller.h"
#include "interface/desktop/results/html_content_view_controller.h"

namespace {

// The Save dialog's filter, matching only files that carry the native extension.
QString nativeFilter() {
  return QObject::tr("Quillmark Results (*.%1)").arg(QMBenchmarkDocument::kNativeExtension);
}

// The suggested name of an export: the result's name with the export's
// extension in place of its own.
QString exportName(const QMBenchmarkDocument& document, const QString& extension) {
  // An unsaved result has no path, so its suggested name stands in. Either way, only a trailing
  // native extension is removed. For example, "Laptop.<native>" exported as text becomes
  // "Laptop.txt", while "Laptop.bak" becomes "Laptop.bak.txt".
  QString base = document.filePath().isEmpty() ? document.suggestedFileName()
                                               : QFileInfo(document.filePath()).fileName();
  const QString native = QLatin1Char('.') + QLatin1String(QMBenchmarkDocument::kNativeExtension);
  if (base.endsWith(native)) base.chop(native.size());
  return base + QLatin1Char('.') + extension;
}

// Dialogs open beside the saved file, or in the results folder while the result has never been
// saved.
QString startDirectory(const QMBenchmarkDocument& document) {
  if (!document.filePath().isEmpty()) return QFileInfo(document.filePath()).absolutePath();
  return QMDocumentController::resultsFolder();
}

// The page layout of printed results: A4 portrait with narrow margins, laid
// from the top left rather than centred.
QPageLayout printLayout() {
  // Margins are 10 mm on every side, given in millimetres through the QMarginsF and unit
  // arguments.
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                     QPageLayout::Millimeter);
}

// Tells the controller when its window has really closed (a window that
// refuses to close stays).
class CloseWatcher : public QObject {
 public:
  // Parented to the window, so it is deleted with it. It only watches; it never consumes the
  // window's events.
  CloseWatcher(QWidget* window, std::function<void()> closed)
      : QObject(window), window_(window), closed_(std::move(closed)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A Close event can still be refused by the window's close handling, so the decision is
    // checked on a later turn of the event loop. Only a window that is then hidden counts as
    // closed. The timer uses the watcher as its context, so it is dropped if the watcher goes
    // first.
    if (watched == window_ && event->type() == QEvent::Close) {
      QPointer<QWidget> window = window_;
      std::function<void()> closed = closed_;
      QTimer::singleShot(0, this, [window, closed] {
        if (window && !window->isVisible()) closed();
      });
    }
    // Returning false lets the window itself receive the Close event and accept or refuse it.
    return false;
  }

 private:
  QPointer<QWidget> window_;
  std::function<void()> closed_;
};

}  // namespace

QMBenchmarkResultsWindowController::QMBenchmarkResultsWindowController(
    QMServiceRegistry* registry, QMBenchmarkDocumentPtr document, QObject* parent)
    : QObject(parent), document_(std::move(document)), viewController_(nullptr) {
  // The document is required: the title, the menu and every dialog below read it.
  QM_CHECK_TEXT(document_ != nullptr,
                "Invalid parameter not satisfying: self.view.window.windowController.document");
  window_ = std::make_unique<QMQuillmarkWindow>();
  viewController_ = new QMBenchmarkResultsViewController(registry, document_);
  window_->setCentralWidget(viewController_);
  window_->setMinimumSize(760, 560);
  window_->resize(1000, 720);
  window_->setWindowTitle(document_->displayName());
  // Keeps the window title in step when the result is saved under another name.
  connect(document_.get(), &QMBenchmarkDocument::fileURLChanged, this,
          [this] { window_->setWindowTitle(document_->displayName()); });
  buildMenu();
  // Every close, including the File menu's Close action, goes through windowShouldClose. The
  // watcher then reports closes that really happened.
  window_->setShouldCloseHandler([this] { return windowShouldClose(); });
  new CloseWatcher(window_.get(), [this] { windowWasClosed(); });
}

QMBenchmarkResultsWindowController::~QMBenchmarkResultsWindowController() {
  // Set first, so showMessage and any late print callback stay silent while the window is torn
  // down.
  destroying_ = true;
  // The page goes first, taking its print requests with it.
  window_.reset();
  // window_ is already gone here, so only the printer can remain from an unfinished native print.
  if (printer_ && printing_) {
    // The engine prints on a thread of its own that the page does not stop,
    // and no word of its end can reach us now: the printer must outlive it.
    // This only happens when the application ends during a print.
    qWarning("Quillmark: the application ended while a print was running");
    static_cast<void>(printer_.release());  // left to the print thread
  }
}

void QMBenchmarkResultsWindowController::windowWasClosed() {
  // A close during a print is held back; printEnded emits windowClosed once the print is done.
  if (printing_) {
    closePending_ = true;
    return;
  }
  emit windowClosed(this);
}

void QMBenchmarkResultsWindowController::printEnded() {
  // Runs after every print, successful or not. It frees the native printer and emits a close that
  // was held back, but only if the window has not been shown again meanwhile.
  printing_ = false;
  printer_.reset();
  if (closePending_ && !window_->isVisible()) {
    closePending_ = false;
    emit windowClosed(this);
  }
}

bool QMBenchmarkResultsWindowController::refuseWhilePrinting() {
  // Only one print or PDF print runs at a time; a second request gets a message and is refused.
  if (!printing_) return false;
  showMessage(
      tr("This result is already being printed. Please try again when that print has "
         "finished."));
  return true;
}

void QMBenchmarkResultsWindowController::buildMenu() {
  QMenu* file = window_->menuBar()->addMenu(tr("&File"));
  QAction* open = file->addAction(tr("&Open…"));
  open->setShortcut(QKeySequence::Open);
  connect(open, &QAction::triggered, this, [this] { emit openDocumentRequested(window_.get()); });
  file->addSeparator();
  QAction* save = file->addAction(tr("&Save"));
  save->setShortcut(QKeySequence::Save);
  connect(save, &QAction::triggered, this, [this] { saveDocument(); });
  QAction* saveAs = file->addAction(tr("Save &As…"));
  saveAs->setShortcut(QKeySequence::SaveAs);
  connect(saveAs, &QAction::triggered, this, [this] { saveDocumentAs(); });
  QMenu* exportMenu = file->addMenu(tr("&Export"));
  // Each export item passes the document's file-type name; exportDocument maps it to an extension
  // and a dialog filter.
  connect(exportMenu->addAction(tr("Result Page (HTML)…")), &QAction::triggered, this,
          [this] { exportDocument(QString::fromLatin1(QMBenchmarkDocument::kHTMLFileType)); });
  connect(exportMenu->addAction(tr("Text Report…")), &QAction::triggered, this,
          [this] { exportDocument(QString::fromLatin1(QMBenchmarkDocument::kTextFileType)); });
  connect(exportMenu->addAction(tr("XML…")), &QAction::triggered, this,
          [this] { exportDocument(QString::fromLatin1(QMBenchmarkDocument::kXMLFileType)); });
  file->addSeparator();
  QAction* print = file->addAction(tr("&Print…"));
  print->setShortcut(QKeySequence::Print);
  connect(print, &QAction::triggered, this, [this] { printDocument(); });
  connect(file->addAction(tr("Print to P&DF…")), &QAction::triggered, this,
          [this] { printDocumentToPdf(); });
  file->addSeparator();
  QAction* close = file->addAction(tr("&Close"));
  close->setShortcut(QKeySequence::Close);
  connect(close, &QAction::triggered, window_.get(), &QWidget::close);
}

void QMBenchmarkResultsWindowController::showWindow() {
  // A window shown again after a close that was held back must not be reported closed when the
  // print ends.
  closePending_ = false;
  window_->show();
  window_->raise();
  window_->activateWindow();
}

bool QMBenchmarkResultsWindowController::windowShouldClose() {
  // With nothing unsaved, the window closes at once; any upload is stopped first so the result is
  // not left busy.
  if (!document_->isModified()) {
    viewController_->cancelUpload();
    return true;
  }
  const QString text = tr("Do you want to save the result \u201c%1\u201d before closing it?")
                           .arg(document_->displayName());
  // A result that carries an upload record warns that the record and claim address would be lost,
  // not the whole result.
  const QString informative =
      document_->uploadURL().isValid()
          ? tr("If you don't save it, its upload record and claim address are lost.")
          : tr("If you don't save it, the result is lost.");
  SaveAnswer answer = SaveAnswer::kCancel;
  // saveQuestion_ replaces the dialog, in tests for instance. Otherwise any answer other than Save
  // or Don't Save (Escape, or closing the box) counts as Cancel.
  if (saveQuestion_) {
    answer = saveQuestion_(text, informative);
  } else {
    QMessageBox box(QMessageBox::Warning, document_->displayName(), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window_.get());
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(Qt::convertFromPlainText(informative));
    box.button(QMessageBox::Discard)->setText(tr("Don't Save"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::WindowModal);
    const int chosen = box.exec();
    answer = chosen == QMessageBox::Save      ? SaveAnswer::kSave
             : chosen == QMessageBox::Discard ? SaveAnswer::kDontSave
                                              : SaveAnswer::kCancel;
  }
  if (answer == SaveAnswer::kCancel) return false;
  // The result is the user's again before it is saved or let go.
  viewController_->cancelUpload();
  // A failed save, or a Save As dialog that is cancelled, keeps the window open.
  if (answer == SaveAnswer::kSave && !saveDocument()) return false;
  // The close watcher looked while the question was up: say it here, once the
  // window has gone.
  QTimer::singleShot(0, this, [this] {
    if (!window_->isVisible()) emit windowClosed(this);
  });
  return true;
}

bool QMBenchmarkResultsWindowController::refuseWhileBusy() {
  // The document is busy while an upload holds it; every save, export and print starts with this
  // check.
  if (!document_->isBusy()) return false;
  showMessage(tr("The result is being uploaded. Please try again when the upload has finished."));
  return true;
}

void QMBenchmarkResultsWindowController::showMessage(const QString& text) {
  // Skipped during destruction, since window_ may already be gone. messageHandler_, when set,
  // takes the place of the box.
  if (destroying_) return;
  if (messageHandler_) {
    messageHandler_(text);
    return;
  }
  QMessageBox box(QMessageBox::Warning, document_->displayName(), text, QMessageBox::Ok,
                  window_.get());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

QString QMBenchmarkResultsWindowController::chooseSavePath(const QString& title,
                                                           const QString& suggested,
                                                           const QString& filter) {
  // An empty string from either the hook or the dialog means the user cancelled.
  if (chooser_) return chooser_(title, suggested, filter);
  return QFileDialog::getSaveFileName(window_.get(), title, suggested, filter);
}

bool QMBenchmarkResultsWindowController::saveDocument() {
  // A result never saved has no path yet, so Save behaves as Save As.
  if (document_->filePath().isEmpty()) return saveDocumentAs();
  return saveDocumentToPath(document_->filePath());
}

bool QMBenchmarkResultsWindowController::saveDocumentAs() {
  if (refuseWhileBusy()) return false;
  const QString suggested =
      startDirectory(*document_) + QLatin1Char('/') +
      (document_->filePath().isEmpty() ? document_->suggestedFileName()
                                       : QFileInfo(document_->filePath()).fileName());
  QString path = chooseSavePath(tr("Save Result"), suggested, nativeFilter());
  if (path.isEmpty()) return false;
  const QString extension = QLatin1Char('.') + QLatin1String(QMBenchmarkDocument::kNativeExtension);
  // Only a name with no suffix at all gains the native extension; "run.old" is kept exactly as
  // typed.
  if (QFileInfo(path).suffix().isEmpty()) path += extension;
  return saveDocumentToPath(path);
}

bool QMBenchmarkResultsWindowController::saveDocumentToPath(const QString& path) {
  if (refuseWhileBusy()) return false;
  QString error;
  // Always written in the native type, whatever the chosen name's suffix; a write failure is shown
  // in a message box.
  if (!document_->writeToFile(path, QString::fromLatin1(QMBenchmarkDocument::kNativeFileType),
                              &error)) {
    showMessage(error);
    return false;
  }
  return true;
}

bool QMBenchmarkResultsWindowController::exportDocument(const QString& typeName) {
  if (refuseWhileBusy()) return false;
  QString extension;
  QString filter;
  // Any type name other than the HTML and text ones is exported as XML.
  if (typeName == QLatin1String(QMBenchmarkDocument::kHTMLFileType)) {
    extension = QStringLiteral("html");
    filter = tr("HTML Files (*.html *.htm)");
  } else if (typeName == QLatin1String(QMBenchmarkDocument::kTextFileType)) {
    extension = QStringLiteral("txt");
    filter = tr("Text Files (*.txt)");
  } else {
    extension = QStringLiteral("xml");
    filter = tr("XML Files (*.xml)");
  }
  QString path = chooseSavePath(
      tr("Export Result"),
      startDirectory(*document_) + QLatin1Char('/') + exportName(*document_, extension), filter);
  if (path.isEmpty()) return false;
  // A name typed without a suffix gets the export's extension, so "Laptop" becomes "Laptop.xml".
  if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + extension;
  return exportDocumentToPath(typeName, path);
}

bool QMBenchmarkResultsWindowController::exportDocumentToPath(const QString& typeName,
                                                              const QString& path) {
  if (refuseWhileBusy()) return false;
  QString error;
  if (!document_->writeToFile(path, typeName, &error)) {
    showMessage(error);
    return false;
  }
  return true;
}

bool QMBenchmarkResultsWindowController::printToPdf(const QString& path,
                                                    std::function<void(bool)> done) {
  return printToPdfWithLayout(path, printLayout(), std::move(done));
}

bool QMBenchmarkResultsWindowController::printToPdfWithLayout(const QString& path,
                                                              const QPageLayout& layout,
                                                              std::function<void(bool)> done) {
  if (refuseWhileBusy() || refuseWhilePrinting()) return false;
  QMHTMLContentViewController* page = viewController_->currentHTMLContentViewController();
  if (page == nullptr) return false;
  // Set before the asynchronous request, so a second print is refused until the callback calls
  // printEnded.
  printing_ = true;
  QPointer<QMBenchmarkResultsWindowController> self(this);
  page->webView()->printToPdf(
      [self, path, done](const QByteArray& pdf) {
        // The page may be going with its window: then nothing is left to tell.
        if (!self || self->destroying_) return;
        bool ok = false;
        // An empty byte array is the engine's sign that rendering failed. Otherwise the PDF
        // replaces any file at the path through an atomic save.
        if (pdf.isEmpty()) {
          self->showMessage(tr("The page could not be printed."));
        } else {
          std::string error;
          ok = base::save_file_atomically(
                   FilePath(qmToStdString(path)),
                   std::string(pdf.constData(), static_cast<size_t>(pdf.size())),
                   base::SaveMode::kReplace, &error) == base::SaveStatus::kSaved;
          if (!ok) {
            self->showMessage(
                tr("The PDF file could not be saved: %1").arg(qmFromStdString(error)));
          }
        }
        // done runs before printEnded, so printing_ is still true during it. self is checked again
        // because done may have destroyed the controller.
        if (done) done(ok);
        if (self) self->printEnded();
      },
      layout);
  return true;
}

bool QMBenchmarkResultsWindowController::printOn(std::unique_ptr<QPrinter> printer,
                                                 std::function<void(bool)> done) {
  if (!printer || refuseWhileBusy() || refuseWhilePrinting()) return false;
  // A PDF printer with an output file is served by the engine's own PDF path with the printer's
  // page layout; the printer object is then dropped.
  if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
    return printToPdfWithLayout(printer->outputFileName(), printer->pageLayout(), std::move(done));
  }
  QMHTMLContentViewController* page = viewController_->currentHTMLContentViewController();
  if (page == nullptr) return false;
  printing_ = true;
  // Kept in printer_ because the engine prints on its own thread and needs the printer until
  // printFinished.
  printer_ = std::move(printer);
  QWebEngineView* view = page->webView();
  // The printer must live until the engine's print thread has finished with it.
  QPointer<QMBenchmarkResultsWindowController> self(this);
  // A shared connection lets the lambda disconnect itself, so it handles only the first
  // printFinished after this print starts.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection =
      connect(view, &QWebEngineView::printFinished, this, [self, connection, done](bool ok) {
        QObject::disconnect(*connection);
        if (!self || self->destroying_) return;
        if (!ok) self->showMessage(tr("The page could not be printed."));
        if (done) done(ok);
        if (self) self->printEnded();
      });
  view->print(printer_.get());
  return true;
}

void QMBenchmarkResultsWindowController::printDocumentToPdf() {
  // Checked before the file dialog so a refused print asks nothing; printToPdf checks again.
  if (refuseWhileBusy() || refuseWhilePrinting()) return;
  QString path = chooseSavePath(
      tr("Print to PDF"),
      startDirectory(*document_) + QLatin1Char('/') + exportName(*document_, QStringLiteral("pdf")),
      tr("PDF Files (*.pdf)"));
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  printToPdf(path);
}

void QMBenchmarkResultsWindowController::printDocument() {
  if (refuseWhileBusy() || refuseWhilePrinting()) return;
  // No page means nothing to print, and then no print dialog is shown.
  if (viewController_->currentHTMLContentViewController() == nullptr) return;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setPageLayout(printLayout());
  printer->setDocName(document_->displayName());
  QPrintDialog dialog(printer.get(), window_.get());
  // A rejected dialog frees the printer here, and nothing is printed.
  if (dialog.exec() != QDialog::Accepted) return;
  printOn(std::move(printer));
}
