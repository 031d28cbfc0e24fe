// The Dropbox upload of one result.
#include "interface/desktop/sharing/result_dropbox_upload_operation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include "base/logging.h"
#include "interface/desktop/sharing/dropbox_service.h"

// Each setter clears the other form's fields, so the last call decides whether main() sends a
// saved file or writes the JSON out first.
void QMResultDropboxUploadOperation::setSavedFile(const QString& path) {
  savedPath_ = path;
  suggestedName_.clear();
  json_.clear();
}

void QMResultDropboxUploadOperation::setUnsavedDocument(const QString& suggestedFileName,
                                                        const QByteArray& json) {
  savedPath_.clear();
  suggestedName_ = suggestedFileName;
  json_ = json;
}

// The base marks the operation cancelled for is_cancelled(). The flag is what uploadFile() polls
// to stop a transfer under way.
void QMResultDropboxUploadOperation::cancel() {
  quillmark::Operation::cancel();
  cancelFlag_ = true;
}

void QMResultDropboxUploadOperation::finish_cancelled() {
  if (handler_) {
    handler_(QString(), QString::fromLatin1(QMDropboxService::kCancelledError), QString());
  }
}

void QMResultDropboxUploadOperation::main() {
  QM_CHECK_TEXT(dropboxService_ != nullptr,
                "QMDropboxService not set on QMResultDropboxUploadOperation");
  QMDropboxService::UploadResult result;
  QString path = savedPath_;
  QString name;
  if (!savedPath_.isEmpty()) {
    name = QFileInfo(savedPath_).fileName();
  } else {
    name = suggestedName_;
    // A fresh UUID in the file name keeps two unsaved uploads from sharing a temporary file.
    // Dropbox still receives the suggested name.
    temporaryPath_ =
        QDir(QDir::tempPath())
            .filePath("quillmark-dropbox-" + QUuid::createUuid().toString(QUuid::WithoutBraces));
    QSaveFile file(temporaryPath_);
    // QSaveFile writes to a side file and renames it only on commit, so a failed or short write
    // leaves nothing at temporaryPath_.
    if (!file.open(QIODevice::WriteOnly) || file.write(json_) != json_.size() || !file.commit()) {
      result.error =
          QObject::tr("Could not write the result to a temporary file: %1").arg(file.errorString());
      path.clear();
    } else {
      path = temporaryPath_;
    }
  }
  // An empty path means the temporary write failed: result keeps that error and nothing is sent.
  if (!path.isEmpty()) result = dropboxService_->uploadFile(path, name, &cancelFlag_);
  // The temporary file is removed whatever the upload returned. temporaryPath_ is set only for an
  // unsaved result, so a saved file is never removed.
  if (!temporaryPath_.isEmpty()) QFile::remove(temporaryPath_);
  // A cancel overrides any outcome, even a finished upload, so the handler gets an empty path and
  // exactly kCancelledError.
  if (is_cancelled()) {
    result.path.clear();
    result.error = QMDropboxService::kCancelledError;
    result.detail.clear();
  }
  if (handler_) handler_(result.path, result.error, result.detail);
}
