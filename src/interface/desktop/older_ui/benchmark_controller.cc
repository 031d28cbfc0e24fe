// The older result window, its upload sheet and the older run sheet.
#include "interface/desktop/older_ui/benchmark_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <exception>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/path_service.h"
#include "interface/desktop/app/string_bridge.h"
#include "interface/desktop/look/utilities.h"
#include "interface/desktop/results/hardened_web_view.h"
#include "interface/desktop/run/progress_indicator.h"
#include "quillmark/upload/upload_service.h"

// Name given to the upload queue when uploadOperationQueue() creates it.
const char QMBenchmarkController::kUploadQueueName[] = "Benchmark Results Upload Queue";

namespace {

QString localized(const QString& keyOrText) {
  // Titles go through the string bridge's transformedValue, and its QVariant result is converted
  // back to a string.
  return QMStringBridge::transformedValue(keyOrText).toString();
}

QDialog* prepareSheet(QDialog* sheet) {
  // Window-modal sheets block only their parent window, not the rest of the application.
  sheet->setWindowModality(Qt::WindowModal);
  return sheet;
}

}  // namespace

// --- Sheets ------------------------------------------------------------------------

QMBenchmarkUploadPanel::QMBenchmarkUploadPanel(const QString& message, QWidget* parent)
    : QDialog(parent) {
  prepareSheet(this);
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(message, this));
  progressIndicator_ = new QMProgressIndicator(this);
  // Indeterminate, since the upload sheet shows no progress fraction.
  progressIndicator_->setIndeterminate(true);
  progressIndicator_->setMinimumHeight(6);
  layout->addWidget(progressIndicator_);
  cancelButton_ = new QPushButton(tr("Cancel"), this);
  // With autoDefault off, Return in the dialog does not press Cancel.
  cancelButton_->setAutoDefault(false);
  connect(cancelButton_, &QPushButton::clicked, this, &QMBenchmarkUploadPanel::handleCancel);
  QHBoxLayout* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(cancelButton_);
  layout->addLayout(buttons);
}

void QMBenchmarkUploadPanel::handleCancel() {
  if (cancelHandler_) cancelHandler_();
}

// Escape and the close button call reject(); routing them to handleCancel leaves closing to the
// cancel handler, whose endSheet hides the sheet.
void QMBenchmarkUploadPanel::reject() { handleCancel(); }

QMBenchmarkPanel::QMBenchmarkPanel(QWidget* parent) : QDialog(parent) {
  prepareSheet(this);
  setWindowTitle(tr("CPU Benchmark"));
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Running the CPU benchmark..."), this));
  currentWorkloadLabel_ = new QLabel("-", this);
  currentWorkloadLabel_->setTextFormat(Qt::PlainText);  // named by the backend
  layout->addWidget(currentWorkloadLabel_);
  progressIndicator_ = new QMProgressIndicator(this);
  // A maximum of 1000 gives the bar steps of one thousandth.
  progressIndicator_->setMaxValue(1000);
  progressIndicator_->setMinimumHeight(6);
  layout->addWidget(progressIndicator_);
  QHBoxLayout* bottom = new QHBoxLayout();
  elapsedLabel_ = new QLabel("-", this);
  bottom->addWidget(elapsedLabel_);
  bottom->addStretch();
  cancelButton_ = new QPushButton(tr("Cancel"), this);
  cancelButton_->setAutoDefault(false);
  connect(cancelButton_, &QPushButton::clicked, this, &QMBenchmarkPanel::handleCancel);
  bottom->addWidget(cancelButton_);
  layout->addLayout(bottom);
  setMinimumWidth(360);
}

void QMBenchmarkPanel::handleCancel() {
  if (cancelHandler_) cancelHandler_();
}

// As with the upload sheet, closing goes through the cancel handler rather than closing the dialog
// directly.
void QMBenchmarkPanel::reject() { handleCancel(); }

// --- QMBenchmarkController ----------------------------------------------------------

QMBenchmarkController::QMBenchmarkController(QMBenchmarkDocumentRef document, QWidget* parent)
    : QMainWindow(parent),
      document_(std::move(document)),
      opener_([](const QUrl& url) { qmDefaultURLOpener()(url); }) {
  setWindowTitle(tr("Quillmark Result"));
  webView_ = new QMHardenedWebView(this);
  // Must come after webView_ is created, since setURLOpener installs the link handler on the view.
  setURLOpener(opener_);
  setCentralWidget(webView_);
  uploadSheet_ = new QMBenchmarkUploadPanel(tr("Uploading the result..."), this);
  uploadDropboxSheet_ = new QMBenchmarkUploadPanel(tr("Uploading the result to Dropbox..."), this);
  uploadWatch_ = new QTimer(this);
  // While uploads run, the timer ticks every 100 ms and refreshes the toolbar items; it stops
  // itself once no upload is in flight.
  uploadWatch_->setInterval(100);
  connect(uploadWatch_, &QTimer::timeout, this, [this] {
    if (uploadsInFlight() == 0) uploadWatch_->stop();
    validateToolbarItems();
  });
  buildToolbar();
  resize(900, 700);
  // Runs after buildToolbar, because it reads the format items; the formatted item is checked
  // there, so the first page loaded is the HTML view.
  applyStylesheet();
  validateToolbarItems();
}

// The upload queue is reset explicitly at the start of destruction, before the other members and
// child widgets are destroyed.
QMBenchmarkController::~QMBenchmarkController() { uploadOperationQueue_.reset(); }

void QMBenchmarkController::buildToolbar() {
  toolbar_ = addToolBar(tr("Toolbar"));
  toolbar_->setMovable(false);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);

  formatMenu_ = new QMenu(this);
  formatDefaultMenuItem_ = formatMenu_->addAction(localized("Formatted"));
  formatPlainTextMenuItem_ = formatMenu_->addAction(localized("Plain Text"));
  // Both items are checkable; handleChangeDisplayFormat, not an action group, keeps exactly one of
  // them checked.
  for (QAction* item : {formatDefaultMenuItem_, formatPlainTextMenuItem_}) {
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, item] { handleChangeDisplayFormat(item); });
  }
  formatDefaultMenuItem_->setChecked(true);

  formatToolbarItem_ = new QAction(localized("Format"), this);
  formatToolbarItem_->setMenu(formatMenu_);
  toolbar_->addAction(formatToolbarItem_);
  // InstantPopup makes a click on Format open its menu directly instead of triggering the action.
  if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(formatToolbarItem_))) {
    button->setPopupMode(QToolButton::InstantPopup);
  }
  uploadToolbarItem_ =
      toolbar_->addAction(localized("Upload"), this, &QMBenchmarkController::handleUpload);
  uploadToDropboxToolbarItem_ = toolbar_->addAction(tr("Upload to Dropbox"), this,
                                                    &QMBenchmarkController::handleUploadToDropbox);
}

QUrl QMBenchmarkController::uploadURL() const {
  if (!document_ || document_->browser() == nullptr) return QUrl();
  // StrictMode rejects a malformed address instead of repairing it, so a bad upload_url yields an
  // invalid QUrl.
  const QUrl url(qmFromStdString(document_->browser()->upload_url()), QUrl::StrictMode);
  // Only a web address leaves for the browser.
  if (url.scheme() != "https" && url.scheme() != "http") return QUrl();
  return url;
}

quillmark::OperationQueue* QMBenchmarkController::uploadOperationQueue() {
  // Created on first use; until then validateToolbarItem treats the missing queue as room for an
  // upload.
  if (!uploadOperationQueue_) {
    uploadOperationQueue_ =
        std::make_unique<quillmark::OperationQueue>(kUploadQueueName, kMaxConcurrentUploads);
  }
  return uploadOperationQueue_.get();
}

int QMBenchmarkController::uploadsInFlight() const {
  int count = 0;
  for (const auto& weak : uploads_) {
    // uploads_ holds weak references, so this list never keeps an operation alive; expired and
    // finished entries are not counted.
    const auto operation = weak.lock();
    if (operation && !operation->is_finished()) ++count;
  }
  return count;
}

void QMBenchmarkController::watchUpload(const std::shared_ptr<quillmark::Operation>& operation) {
  // Entries whose operation is gone or finished are pruned before appending, so the list does not
  // grow with every upload.
  uploads_.erase(std::remove_if(uploads_.begin(), uploads_.end(),
                                [](const std::weak_ptr<quillmark::Operation>& weak) {
                                  const auto op = weak.lock();
                                  return !op || op->is_finished();
                                }),
                 uploads_.end());
  uploads_.push_back(operation);
  uploadOperationQueue()->add_operation(operation);
  // Starting the timer makes sure the toolbar is refreshed again once this upload ends.
  uploadWatch_->start();
  validateToolbarItems();
}

bool QMBenchmarkController::validateToolbarItem(QAction* item) {
  const bool idle = uploadsInFlight() == 0;
  if (item == uploadToolbarItem_) {
    // Upload needs a document that reports genuine() and no upload in flight.
    if (!document_ || !document_->genuine() || !idle) return false;
    if (!uploadOperationQueue_) return true;
    // If max_concurrent() is 1, one pending or executing operation makes queued 1, and 1 < 1 is
    // false, so Upload stays disabled.
    const size_t queued =
        uploadOperationQueue_->pending_count() + uploadOperationQueue_->executing_count();
    return queued < static_cast<size_t>(uploadOperationQueue_->max_concurrent());
  }
  // Format is also locked while an upload runs; any other item stays enabled.
  if (item == uploadToDropboxToolbarItem_ || item == formatToolbarItem_) return idle;
  return true;
}

void QMBenchmarkController::validateToolbarItems() {
  for (QAction* item : {uploadToolbarItem_, uploadToDropboxToolbarItem_, formatToolbarItem_}) {
    item->setEnabled(validateToolbarItem(item));
  }
}

void QMBenchmarkController::handleChangeDisplayFormat(QObject* sender) {
  QAction* item = qobject_cast<QAction*>(sender);
  // Anything other than one of the format menu's own items is ignored.
  if (item == nullptr || !formatMenu_->actions().contains(item)) return;
  // Unchecking every item and then checking the sender makes the two items act as a radio pair.
  for (QAction* each : formatMenu_->actions()) each->setChecked(false);
  item->setChecked(true);
  applyStylesheet();
}

void QMBenchmarkController::applyStylesheet() {
  // If neither item is checked, nothing is reloaded.
  if (formatDefaultMenuItem_->isChecked()) {
    applyDefaultStylesheet();
  } else if (formatPlainTextMenuItem_->isChecked()) {
    applyPlaintextStylesheet();
  }
}

void QMBenchmarkController::applyDefaultStylesheet() {
  if (!document_) {
    loadErrorDocument();
    return;
  }
  // Any std::exception while building the page is logged and replaced by the error page.
  try {
    loadHTML(qmFromStdString(document_->html(quillmark::kHTMLTypeDesktop)));
  } catch (const std::exception& e) {
    qWarning("Quillmark: The result page could not be made: %s", e.what());
    loadErrorDocument();
  }
}

void QMBenchmarkController::applyPlaintextStylesheet() {
  if (!document_) {
    loadErrorDocument();
    return;
  }
  try {
    loadHTML(qmFromStdString(document_->text(true, true)));
  } catch (const std::exception& e) {
    qWarning("Quillmark: The result text could not be made: %s", e.what());
    loadErrorDocument();
  }
}

void QMBenchmarkController::loadHTML(const QString& html) {
  loadedHTML_ = html;
  // Relative links in the page resolve against the resource directory's html/ folder; the trailing
  // slash makes it a directory base.
  const QString base =
      QDir(qmFromStdString(PathService::get(kPathResourceDirectory).value())).filePath("html/");
  webView_->setHtml(html, QUrl::fromLocalFile(base));
}

void QMBenchmarkController::loadErrorDocument() {
  // A damaged install shows a plain line instead of nothing.
  QString page = tr("<html><body><p>This result cannot be shown.</p></body></html>");
  try {
    // A found asset replaces the built-in fallback; a lookup or read failure is logged and the
    // fallback is shown.
    page = QString::fromUtf8(AssetManager::find_file("html/document-error.html")->string());
  } catch (const std::exception& e) {
    qWarning("Quillmark: %s", e.what());
  }
  loadHTML(page);
}

void QMBenchmarkController::setURLOpener(URLOpener opener) {
  opener_ = std::move(opener);
  // Links in the page reach the opener only when the view lets them leave.
  URLOpener pageOpener = opener_;
  // The handler captures a copy of the opener, so a later setURLOpener installs a new handler
  // instead of changing this one; with no opener it answers false.
  webView_->setURLOpener([pageOpener](const QUrl& url) {
    if (!pageOpener) return false;
    pageOpener(url);
    return true;
  });
}

QMessageBox* QMBenchmarkController::makeAlert(const QString& title, const QString& body) {
  // Only the most recent alert is kept in currentAlert_.
  currentAlert_ = qmMakeInformationAlert(this, title, body);
  return currentAlert_;
}

void QMBenchmarkController::beginSheet(QMBenchmarkUploadPanel* sheet,
                                       std::function<void(int)> didEnd) {
  // The callback waits in sheetDidEnd_ until endSheet runs it.
  sheetDidEnd_ = std::move(didEnd);
  sheet->progressIndicator()->startAnimation();
  sheet->open();
}

void QMBenchmarkController::endSheet(QMBenchmarkUploadPanel* sheet, int returnCode) {
  // The visibility check makes a sheet end at most once per showing: after a cancel, a later
  // finish report finds it hidden and returns.
  if (!sheet->isVisible()) return;
  sheet->progressIndicator()->stopAnimation();
  sheet->hide();
  // The callback is moved out and cleared before it is called, so it runs only once.
  std::function<void(int)> didEnd = std::move(sheetDidEnd_);
  sheetDidEnd_ = nullptr;
  if (didEnd) didEnd(returnCode);
}

void QMBenchmarkController::handleUpload() {
  if (!document_) return;
  const QUrl url = uploadURL();
  // With a browser attached, Upload only opens the browser's upload address and queues nothing;
  // performUpload runs only without a browser.
  if (document_->browser() != nullptr) {
    if (url.isValid() && opener_) opener_(url);
    return;
  }
  performUpload();
}

void QMBenchmarkController::performUpload() {
  // Rechecks the same conditions that enable the Upload item, so a direct call is refused whenever
  // the button would be disabled.
  if (!document_ || !validateToolbarItem(uploadToolbarItem_)) return;
  auto operation = std::make_shared<quillmark::ResultUploadOperation>();
  operation->set_document(document_.get());
  operation->set_browser(browser_);
  // The handlers hold the operation only weakly, so they do not keep it alive themselves.
  const std::weak_ptr<quillmark::ResultUploadOperation> weak = operation;
  const QPointer<QMBenchmarkController> self(this);
  // The document stays alive until its upload is over, window or not.
  const QMBenchmarkDocumentRef keep = document_;
  // The handler copies what it needs from the operation and the error, then posts the UI work with
  // a queued invokeMethod, so uploadDidFinish runs in the application object's thread.
  operation->set_upload_completion_handler([self, weak, keep](const std::string&,
                                                              const std::string&,
                                                              const quillmark::UploadError* error) {
    const auto op = weak.lock();
    // A cancelled operation is reported as cancelled, which uploadDidFinish treats as already
    // dealt with by the cancel path.
    const bool cancelled = op && op->is_cancelled();
    const QString text = error != nullptr ? qmFromStdString(error->error_string()) : QString();
    const bool failed = error != nullptr;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, cancelled, failed, text] {
          // The QPointer becomes null if the window was destroyed first, and the result is then
          // dropped.
          if (!self) return;
          self->uploadDidFinish(
              self->uploadSheet_, cancelled, failed ? text : QString(),
              failed ? QMStringBridge::stringForKey("upload_failure_body", text) : QString());
        },
        Qt::QueuedConnection);
  });
  // Cancel stops the operation if it still exists and ends the sheet at once with -1, so the later
  // completion report finds the sheet hidden.
  uploadSheet_->setCancelHandler([this, weak] {
    if (const auto op = weak.lock()) op->cancel();
    endSheet(uploadSheet_, -1);
  });
  // Only a return code of 0 opens the upload address; the cancel path passes -1.
  beginSheet(uploadSheet_, [this](int returnCode) {
    const QUrl url = uploadURL();
    if (returnCode == 0 && url.isValid() && opener_) opener_(url);
  });
  watchUpload(operation);
}

void QMBenchmarkController::uploadDidFinish(QMBenchmarkUploadPanel* sheet, bool cancelled,
                                            const QString& error, const QString& failureBody) {
  // A cancelled upload leaves the sheet alone, because the cancel handler has already ended it.
  if (!cancelled) {
    // An alert appears when either the error or the body is non-empty; in every case that is not
    // cancelled, the sheet then ends with 0.
    if (!error.isEmpty() || !failureBody.isEmpty()) {
      QMessageBox* alert =
          makeAlert(QMStringBridge::stringForKey("upload_failure_title"), failureBody);
      alert->addButton(QMStringBridge::stringForKey("dialog_ok"), QMessageBox::AcceptRole);
      alert->open();
    }
    endSheet(sheet, 0);
  }
  validateToolbarItems();
}

void QMBenchmarkController::handleUploadToDropbox() {
  // When dropboxLinked_ is unset or answers false, the user is offered the setup question instead
  // of an upload.
  if (dropboxLinked_ && dropboxLinked_()) {
    performUploadToDropbox();
    return;
  }
  QMessageBox* offer = makeAlert(tr("Setup Dropbox link?"),
                                 tr("You have not configured your Dropbox account. Would you like "
                                    "to do that now?"));
  QPushButton* link = offer->addButton(tr("Link to Dropbox"), QMessageBox::AcceptRole);
  offer->addButton(tr("Cancel"), QMessageBox::RejectRole);
  // finished fires for either button; only the Link button leads on to the preferences.
  connect(offer, &QMessageBox::finished, this, [this, offer, link] {
    if (offer->clickedButton() == link) showDropboxPreferences();
  });
  offer->open();
}

void QMBenchmarkController::performUploadToDropbox() {
  // Refused without a factory or a document, or while an upload is in flight; a factory that
  // returns null also stops it below.
  if (!document_ || !dropboxUploadFactory_ || uploadsInFlight() != 0) return;
  const QPointer<QMBenchmarkController> self(this);
  // The shared flag lets the completion report tell a cancel from a failure, because the cancel
  // handler sets it before cancelling the operation.
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<quillmark::Operation> operation =
      dropboxUploadFactory_(document_, [self, cancelled](const QString& error) {
        const bool wasCancelled = cancelled->load();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, wasCancelled, error] {
              if (!self) return;
              // An empty error means success: with no body, uploadDidFinish shows no alert.
              const QString body =
                  error.isEmpty()
                      ? QString()
                      : tr("Quillmark encountered a problem when trying to upload your results "
                           "to Dropbox.\n\n%1")
                            .arg(error);
              self->uploadDidFinish(self->uploadDropboxSheet_, wasCancelled, error, body);
            },
            Qt::QueuedConnection);
      });
  if (!operation) return;
  const std::weak_ptr<quillmark::Operation> weak = operation;
  uploadDropboxSheet_->setCancelHandler([this, weak, cancelled] {
    cancelled->store(true);
    if (const auto op = weak.lock()) op->cancel();
    endSheet(uploadDropboxSheet_, -1);
  });
  // No end callback is given, so ending this sheet opens nothing.
  beginSheet(uploadDropboxSheet_, nullptr);
  watchUpload(operation);
}

void QMBenchmarkController::showDropboxPreferences() {}
