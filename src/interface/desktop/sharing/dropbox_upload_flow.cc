// The results window's Dropbox flow.
#include "interface/desktop/sharing/dropbox_upload_flow.h"

#include <QMessageBox>
#include <QMetaObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>
#include <exception>

#include "interface/desktop/app/service_registry.h"
#include "interface/desktop/app/string_bridge.h"
#include "interface/desktop/look/utilities.h"
#include "interface/desktop/sharing/dropbox_service.h"
#include "interface/desktop/sharing/result_dropbox_upload_operation.h"
#include "quillmark/upload/upload_service.h"

namespace {

// The string table's text, or the fallback when the table has none (or
// cannot be read: an alert must still say something).
QString bridged(const char* key, const QString& fallback) {
  try {
    const QString text = QMStringBridge::stringForKey(key);
    if (!text.isEmpty()) return text;
  } catch (const std::exception&) {
  }
  return fallback;
}

}  // namespace

QMDropboxUploadFlow::QMDropboxUploadFlow(QWidget* window, QMServiceRegistry* registry,
                                         quillmark::UploadService* uploads, Source source,
                                         QObject* parent)
    : QObject(parent),
      window_(window),
      registry_(registry),
      uploads_(uploads),
      source_(std::move(source)) {}

QMDropboxUploadFlow::~QMDropboxUploadFlow() {
  if (sheet_) sheet_->deleteLater();
  if (linkQuestion_) linkQuestion_->deleteLater();
}

void QMDropboxUploadFlow::handleUploadToDropboxClicked() {
  if (registry_->dropboxService()->isLinked()) {
    performUploadToDropbox();
    return;
  }
  if (linkQuestion_) return;
  auto* box = new QMessageBox(window_);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setIcon(QMessageBox::Information);
  box->setText(tr("Setup Dropbox link?"));
  box->setInformativeText(
      tr("You have not configured your Dropbox account. Would you like to do that now?"));
  QPushButton* link = box->addButton(tr("Link to Dropbox"), QMessageBox::AcceptRole);
  box->addButton(tr("Cancel"), QMessageBox::RejectRole);
  box->setDefaultButton(link);
  box->setWindowModality(Qt::WindowModal);
  connect(box, &QMessageBox::finished, this, [this, box, link](int) {
    linkQuestion_ = nullptr;
    if (box->clickedButton() == link) showDropboxPreferences();
  });
  linkQuestion_ = box;
  box->open();
}

void QMDropboxUploadFlow::showDropboxPreferences() {
  if (showPreferences_) showPreferences_();
}

void QMDropboxUploadFlow::performUploadToDropbox() {
  if (sheet_) return;  // one upload per window at a time
  auto operation = std::make_shared<QMResultDropboxUploadOperation>();
  operation->setDropboxService(registry_->dropboxService());
  const QString saved = source_.savedPath ? source_.savedPath() : QString();
  if (!saved.isEmpty()) {
    operation->setSavedFile(saved);
  } else {
    operation->setUnsavedDocument(
        source_.suggestedFileName ? source_.suggestedFileName() : QString("result.qk4"),
        source_.json ? source_.json() : QByteArray());
  }

  auto* sheet = new QProgressDialog(window_);
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  sheet->setLabelText(tr("Uploading results to Dropbox"));
  sheet->setRange(0, 0);
  sheet->setAutoClose(false);
  sheet->setAutoReset(false);
  sheet->setMinimumDuration(0);
  sheet->setWindowModality(Qt::WindowModal);
  sheet_ = sheet;

  // The handler runs on the queue's thread and hops to the main thread; the
  // flow and its window may be gone by then.
  QPointer<QMDropboxUploadFlow> self(this);
  std::weak_ptr<QMResultDropboxUploadOperation> weak = operation;
  operation->setUploadCompletionHandler(
      [self, weak](const QString& path, const QString& error, const QString& detail) {
        if (!self) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, weak, path, error, detail] {
              if (self) self->finishUpload(weak.lock(), path, error, detail);
            },
            Qt::QueuedConnection);
      });
  // Cancel hides the sheet at once; the operation ends on its own.
  connect(sheet, &QProgressDialog::canceled, this, [this, sheet, operation] {
    operation->cancel();
    sheet_ = nullptr;
    sheet->close();
  });
  sheet->open();
  uploads_->run_upload_operation(operation);
}

void QMDropboxUploadFlow::finishUpload(
    const std::shared_ptr<QMResultDropboxUploadOperation>& operation, const QString& uploadedPath,
    const QString& error, const QString& detail) {
  const bool cancelled =
      (operation && operation->is_cancelled()) || error == QMDropboxService::kCancelledError;
  if (!cancelled && !error.isEmpty()) {
    // The result browser's form: what happened in words, what Dropbox or the
    // network said behind "Show Details...".
    QMessageBox* alert = qmMakeFailureAlert(
        window_, bridged("upload_failure_title", tr("The result could not be uploaded.")),
        tr("Quillmark encountered a problem when trying to upload your results to "
           "Dropbox.\n\n%1")
            .arg(error),
        detail, bridged("dialog_ok", tr("OK")));
    alert->setWindowModality(Qt::ApplicationModal);
    failureAlert_ = alert;
    alert->show();
  }
  if (sheet_) {
    // Closing a progress dialog says "canceled": the upload is over already.
    disconnect(sheet_, &QProgressDialog::canceled, this, nullptr);
    sheet_->close();
    sheet_ = nullptr;
  }
  emit uploadFinished(cancelled ? QString() : uploadedPath,
                      cancelled ? QString(QMDropboxService::kCancelledError) : error);
}
